#pragma once
// The praise voices that toe painting and leg decoration both choose from:
// 27 rows over 26 files ("SO GOOD .mp3" twice, which makes it likelier).
namespace footspa {

constexpr int kPraiseVoiceCount = 27;
extern const char* const kPraiseVoices[kPraiseVoiceCount];

}  // namespace footspa
