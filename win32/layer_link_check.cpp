// Nothing to run: linking this with one layer's every object is the check.
int main() {
    return 0;
}
