/*
 * Gives each Program test a fresh temporary folder as its working directory, a tree file in that
 * folder, and a session whose transcript lines land in lines; TearDown removes the file and the
 * folder and returns to the earlier directory.
 */
#include "program.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>

#include "shell/main_window.h"

namespace test {

void Program::SetUp() {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previous_ = cwd;
    char pattern[] = "/tmp/heaptree-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    session.watch(&transcript);
}

void Program::TearDown() {
    unlink((folder_ + "/Pemrak.in").c_str());
    rmdir(folder_.c_str());
    // This is empty when SetUp stopped before getcwd succeeded, and then there is no directory to
    // return to.
    if (!previous_.empty()) {
        EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
}

void Program::treeFile(const std::string& contents) {
    std::ofstream out(folder_ + "/Pemrak.in", std::ios::binary);
    out << contents;
}

int Program::run() {
    return session.run(WinMain);
}

// For example, node 3 has parent 1 at (500, 50), depth 1 and step 480/2 = 240, and being odd it
// goes right to (740, 150); node must be at least 1.
POINT nodeCentre(int node) {
    // The halving layout: the root at (500, 50), each level 100 lower, the step halving from 240.
    if (node == 1) return {500, 50};
    POINT parent = nodeCentre(node / 2);
    int depth = 0;
    for (int i = node; i > 1; i /= 2)
        ++depth;
    int step = 480;
    for (int d = 0; d < depth; ++d)
        step /= 2;
    return {parent.x + (node % 2 ? step : -step), 50 + 100 * depth};
}

}  // namespace test
