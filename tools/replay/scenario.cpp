/*
 * Parses scenario text line by line into a Scenario: a list of steps plus the contents of the tree
 * file. ParseScenario splits the text at line feeds and gives each line, with its 1-based number,
 * to a Parser that dispatches on the first word, checks the arguments, and either appends a Step
 * or adds text to treeFile. pendingNumbers_ lets integers from consecutive file lines join on one
 * line of the tree file, which ends only when file-raw text or the end of input follows. Parsing
 * stops at the first bad line, leaving its number and message in the ParseError.
 */
#include "tools/replay/scenario.h"

#include <charconv>
#include <string_view>

namespace replay {

namespace {

constexpr int maxCoordinate = 65535;                  // a press position is two unsigned words
constexpr std::uint32_t maxWait = 24u * 3600 * 1000;  // a day is more than any lesson needs

// Carriage return counts as a blank so CRLF files parse like LF ones; the line feed itself is
// removed by ParseScenario's split.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest) {
    // Leading blanks are skipped first; the returned word is empty only when rest holds nothing
    // but blanks.
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

bool ParseNumber(std::string_view word, long long low, long long high, long long& value) {
    // Rejecting more than 18 characters keeps every accepted digit string within long long;
    // from_chars also refuses a leading plus, so +5 fails here.
    if (word.empty() || word.size() > 18) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed: for 12x from_chars stops at x and the word is rejected.
    return ec == std::errc() && end == word.data() + word.size() && value >= low && value <= high;
}

// An optional sign and decimal digits, as the tree file's reading understands them.
bool IsInteger(std::string_view word) {
    // A lone sign is left empty and rejected below; there is no range check, as the digits go into
    // the tree file as text.
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
    if (word.empty()) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

// Accepts names such as a.png with at least one character before .png, and rejects a leading dot,
// either slash and control characters, so the name stays a plain name in the working folder.
bool SafeFileName(std::string_view name) {
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return false;
    if (name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Holds references to the scenario being filled and to the error slot; Line is called once per
// line in order, then Finish once.
class Parser {
  public:
    Parser(Scenario& scenario, ParseError& error) : scenario_(scenario), error_(error) {}

    bool Line(std::string_view line, int number) {
        // Kept so Fail can report the line and Add can tag each step with it.
        number_ = number;
        std::string_view rest = line;
        std::string_view command = NextWord(rest);
        // file-raw is tested before the comment is cut and gets the whole line, so a '#' in its
        // text reaches the tree file.
        if (command == "file-raw") return FileRaw(line);
        // Everything from '#' on is a comment; file-raw keeps its text whole.
        std::size_t hash = rest.find('#');
        if (hash != std::string_view::npos) rest = rest.substr(0, hash);
        // A blank line, or one whose first word begins with '#', is accepted and adds nothing.
        if (command.empty() || command.front() == '#') return true;
        if (command == "file") return File(rest);
        if (command == "click") return Point(Command::Click, rest);
        if (command == "rclick") return Point(Command::RightClick, rest);
        if (command == "dblclick") return Point(Command::DoubleClick, rest);
        if (command == "tool") return Tool(rest);
        if (command == "verify") return Bare(Command::Verify, rest);
        if (command == "record") return Bare(Command::Record, rest);
        if (command == "result") return Bare(Command::Result, rest);
        if (command == "ok") return Bare(Command::Ok, rest);
        if (command == "state") return Bare(Command::State, rest);
        if (command == "close") return Bare(Command::Close, rest);
        if (command == "wait") return Wait(rest);
        if (command == "shot") return Shot(rest);
        // Command words match exactly and case-sensitively; anything else stops the parse.
        return Fail("unknown command \"" + std::string(command) + "\"");
    }

    void Finish() {
        // Ends a tree file line built from file integers; with none pending nothing is added, so a
        // scenario ending in file-raw gets no extra empty line.
        if (pendingNumbers_) scenario_.treeFile += '\n';
        pendingNumbers_ = false;
    }

  private:
    bool Fail(std::string message) {
        error_.line = number_;
        error_.message = std::move(message);
        return false;
    }

    // rest is taken by value, so looking for a further word leaves the caller's view untouched.
    bool NoMore(std::string_view rest) {
        std::string_view extra = NextWord(rest);
        if (extra.empty()) return true;
        return Fail("unexpected \"" + std::string(extra) + "\"");
    }

    Step& Add(Command command) {
        // Fields the command does not set stay zero or empty; the returned reference is good only
        // until the next push_back.
        scenario_.steps.push_back(Step{command, number_, 0, 0, 0, {}});
        return scenario_.steps.back();
    }

    bool File(std::string_view rest) {
        int count = 0;
        for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
            if (!IsInteger(word))
                return Fail("file takes integers, not \"" + std::string(word) + "\"");
            if (pendingNumbers_) scenario_.treeFile += ' ';
            scenario_.treeFile += word;
            pendingNumbers_ = true;
            ++count;
        }
        // A file line with no integer, or only a comment, is an error rather than an empty line in
        // the tree file.
        if (count == 0) return Fail("file needs at least one integer (file-raw writes other text)");
        scenario_.hasTreeFile = true;
        return true;
    }

    bool FileRaw(std::string_view line) {
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        // After the leading blanks are skipped the line starts with the eight letters file-raw, so
        // substr(8) is what follows them.
        std::string_view rest = line.substr(8);    // after "file-raw"
        // Only one separating blank is dropped: for file-raw followed by two spaces and x, the
        // text is a space and x.
        if (!rest.empty()) rest.remove_prefix(1);  // the one blank that separates the text
        // A trailing carriage return from a CRLF file is dropped; other trailing blanks are kept.
        if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        // Closes any open line of file integers first, so the raw text starts on its own line.
        Finish();
        scenario_.treeFile += rest;
        scenario_.treeFile += '\n';
        scenario_.hasTreeFile = true;
        return true;
    }

    bool Point(Command command, std::string_view rest) {
        long long x = 0, y = 0;
        std::string_view xs = NextWord(rest), ys = NextWord(rest);
        // Both coordinates must be plain decimal numbers from 0 to 65535: -1 fails the range and
        // +1 fails from_chars.
        if (!ParseNumber(xs, 0, maxCoordinate, x) || !ParseNumber(ys, 0, maxCoordinate, y))
            return Fail("expected two coordinates from 0 to 65535");
        if (!NoMore(rest)) return false;
        Step& step = Add(command);
        // The casts cannot overflow, as both values were checked against 65535.
        step.x = static_cast<int>(x);
        step.y = static_cast<int>(y);
        return true;
    }

    bool Tool(std::string_view rest) {
        std::string_view which = NextWord(rest);
        if (which != "remove" && which != "swap" && which != "none")
            return Fail("tool is remove, swap or none");
        if (!NoMore(rest)) return false;
        // Assigning the view copies the word into the step's string, so the step does not point
        // into the scenario text.
        Add(Command::Tool).text = which;
        return true;
    }

    bool Bare(Command command, std::string_view rest) {
        if (!NoMore(rest)) return false;
        Add(command);
        return true;
    }

    bool Wait(std::string_view rest) {
        long long ms = 0;
        // A bare wait gives an empty word, which ParseNumber rejects, so it gets the range
        // message.
        if (!ParseNumber(NextWord(rest), 0, maxWait, ms))
            return Fail("wait takes milliseconds from 0 to 86400000");
        if (!NoMore(rest)) return false;
        Add(Command::Wait).milliseconds = static_cast<std::uint32_t>(ms);
        return true;
    }

    bool Shot(std::string_view rest) {
        std::string_view name = NextWord(rest);
        if (!SafeFileName(name)) return Fail("shot takes a plain file name ending in .png");
        if (!NoMore(rest)) return false;
        Add(Command::Shot).text = name;
        return true;
    }

    Scenario& scenario_;
    ParseError& error_;
    int number_ = 0;
    bool pendingNumbers_ = false;
};

}  // namespace

bool ParseScenario(const char* text, std::size_t length, Scenario& scenario, ParseError& error) {
    // Starting from an empty scenario keeps nothing from an earlier parse; after a failure it
    // holds the steps before the bad line.
    scenario = Scenario{};
    Parser parser(scenario, error);
    std::string_view all(text, length);
    int number = 0;
    while (!all.empty()) {
        // A last line without a line feed is still parsed, and a final line feed adds no empty
        // line after it.
        std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
        // Every line counts, blank ones included, so numbers match the line numbers of an editor.
        if (!parser.Line(line, ++number)) return false;
    }
    parser.Finish();
    return true;
}

bool IsInput(Command c) {
    // Every other command counts as input, close included.
    return c != Command::Wait && c != Command::State && c != Command::Shot;
}

}  // namespace replay
