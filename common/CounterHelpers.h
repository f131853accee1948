#pragma once
// Counters kept as ints in the settings store (0 when absent). Each change
// is flushed at once.
void IncrementItem(const char* key);
void DecrementItem(const char* key);
int GetValueForKey(const char* key);
