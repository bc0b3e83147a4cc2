#pragma once

// Sanitizer builds run the DSP many times slower. Long audio runs and long repetitions are
// shortened there, keeping every case, so the sanitizers still see each parameter setting while
// the suite stays quick.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define SORVANE_TESTS_RUN_SANITIZED 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define SORVANE_TESTS_RUN_SANITIZED 1
 #endif
#endif

#ifndef SORVANE_TESTS_RUN_SANITIZED
 #define SORVANE_TESTS_RUN_SANITIZED 0
#endif

// The length of a long audio run in this build.
constexpr double audioSecondsForThisBuild (double seconds)
{
    return SORVANE_TESTS_RUN_SANITIZED ? seconds / 20.0 : seconds;
}
