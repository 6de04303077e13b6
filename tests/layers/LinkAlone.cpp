// Nothing to run: the program exists so that a library's every object is linked on its own.
int main() { return 0; }
