// Program entry: the start-up sequence lands here with the program module.
int main() { return 0; }
