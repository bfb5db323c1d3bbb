#pragma once
// Packing of a cutting file: runs of equal "A;B" keys in DECOUPE.TXT become
// one "count-A;B*C" line of DECOUPE.DPC.
#include "platform/variant.h"

namespace bits {

// totnbpas receives the number of lines, every one of them counted and
// written. DECOUPE.DPC is replaced in one step and DECOUPE.TXT deleted only
// once the output is complete on disk. Raises File not found (53) without
// the input (or with something other than a regular file in its place),
// Invalid procedure call (5) for a line without ";" or "*" or with "*"
// before ";"; the files are closed, the input and any old output kept
// whenever the call fails.
void Compact_rs(platform::Variant& totnbpas, platform::Variant& szPath);

}  // namespace bits
