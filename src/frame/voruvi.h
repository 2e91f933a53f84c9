// The library's exported entry: one call is one whole analysis run on the
// files named in "Names.dat" in the current directory.
#pragma once

#if defined(_WIN32)
#define TOLVE_EXPORT __declspec(dllexport)
#else
#define TOLVE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
/// Runs one analysis; the two integers are not used by the engine.
/// Returns 0 after every run that reached its close-down (the outcome is in
/// the runtime file and the completion-code file), except 50
/// (kStatusWriteFailed) for a run of which a file lost a write, since its
/// completion message may itself be lost; or the allocation status
/// (kAllocFailed, core/run_status.h) when the work arrays could not be had.
TOLVE_EXPORT int VORUVI(int a, int b);
}
