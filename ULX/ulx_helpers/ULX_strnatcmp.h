// Natural string order: digit runs compare as numbers ("file2" before "file10"), white space
// is ignored, runs with a leading zero compare as fractions ("x1.01" before "x1.1").
// Results are -1, 0 or +1; both strings must be non-null.
#pragma once

int strnatcmp(const char* a, const char* b);
int strnatcasecmp(const char* a, const char* b);
