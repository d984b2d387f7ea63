// The game's executable.
int main() { return 0; }
