// The library that owns a precompiled header of the library units: it holds
// no code of the system and nothing links it.
