// The program that owns the test programs' precompiled header: it holds no
// test and is never run.
