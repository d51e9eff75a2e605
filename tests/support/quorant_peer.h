// The Quorant stand-in as a test sees it: its settings, the log of what it was asked, its tasks.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace kxtest {

// Writes the stand-in's settings (QUORANT.INI of the session's Windows directory).
void SetQuorant(const std::map<std::string, std::string>& settings);

// The lines of its log, without their line ends; empty when it logged nothing.
std::vector<std::string> QuorantLog();
void ClearQuorantLog();

// How many times "Quorapp" was started in the session, and its tasks that still run.
int QuorantStarts();
std::vector<HTASK> QuorantTasks();

} // namespace kxtest
