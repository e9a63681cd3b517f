// ADMPRO.h: administration: start-up and shut-down, context stacks, privilege,
// colour table and the error report.
#pragma once
#include "TOLMO.h"

// Severities of AdmTolmoError.
inline constexpr std::int16_t AdmSevInformation = 0;
inline constexpr std::int16_t AdmSevWarning = 1;
inline constexpr std::int16_t AdmSevSerious = 2;
inline constexpr std::int16_t AdmSevCritical = 3;
inline constexpr std::int16_t AdmSevFatal = 4;

// The error hook: defined by each host program (the demo shows a message box; tests
// record; tools write to standard error). Returns 0; for severity 4 it does not return
// (the process ends with exit code -1).
RtnStatus AdmTolmoError(const char *text, std::int16_t severity);
