#pragma once

// The one-byte key the text and constant tables are scrambled with: every byte
// of a value is combined with it by exclusive-or. Shared by the program and the
// build tool that writes the tables.
inline constexpr unsigned char kTextScrambleKey = 0xA7;
