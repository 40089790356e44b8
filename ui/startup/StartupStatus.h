#pragma once

#include <string>

// Why start-up stopped, for the program to report and exit on: a table that did not load, a
// missing resource or window path, a failed sign-in. Empty while nothing went wrong.
const std::string& StartupFailure();
// Logs the reason as an error; the first reason is kept.
void ReportStartupFailure(const std::string& reason);
void ClearStartupFailure();
