// The program that owns a precompiled header of the programs' units: it
// holds no code of the system and is never run.
int main() { return 0; }
