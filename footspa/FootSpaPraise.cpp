/*
 * Defines the one table of praise voice names that its users share.
 */
#include "footspa/FootSpaPraise.h"

namespace footspa {

// The size is fixed by kPraiseVoiceCount: a row too many does not compile, but a missing row
// leaves a null pointer at the end.
const char* const kPraiseVoices[kPraiseVoiceCount] = {
    "AMAZING .mp3",
    "AW SO CUTE .mp3",
    "AWESOME WORK .mp3",
    "AWESOME.mp3",
    "BEAUTIFUL.mp3",
    "FANTASTIC .mp3",
    "GORGEOUS .mp3",
    "SO GOOD .mp3",
    "HMM GREAT CHOICE .mp3",
    "HMM LOVED IT .mp3",
    "IT LOOKS BEAUTIFUL .mp3",
    "IT'S SPARKLING .mp3",
    "LOVELY .mp3",
    "PERFECT .mp3",
    "SO GOOD .mp3",
    "SUPER COOL .mp3",
    "SUPERB .mp3",
    "TERRIFIC .mp3",
    "THAT'S COOL.mp3",
    "THAT'S PERFECT .mp3",
    "THAT'S SO DIFFERENT .mp3",
    "TOO GOOD .mp3",
    "VERY FUNKY .mp3",
    "VERY STYLISH .mp3",
    "VERY UNIQUE .mp3",
    "WOW .mp3",
    "WOW AMAZING .mp3",
};

}  // namespace footspa
