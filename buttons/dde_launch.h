// Launching scripts over DDE: the button bar hands a script's path to Quorant (service "Quorant",
// topic "Tethra") and waits for its answer, dispatching the bar's messages meanwhile. The bar is a
// client only; it starts Quorant ("Quorapp") when no server answers.
#pragma once

#include <windows.h>

// How long the bar waits for Quorant, on the session clock: for the answer to a transaction, and
// for a conversation while DDEML keeps reporting errors other than "no conversation established".
struct DdeLimits {
    UINT wait_seconds = 30;
    UINT connect_seconds = 10;
};
// The limits of the profile file's section [DDE], keys "WaitSeconds" and "ConnectSeconds" (the
// defaults above when a key is missing or 0). The bar never writes them.
DdeLimits ReadDdeLimits(LPCSTR profileFile);
void SetDdeLimits(const DdeLimits& limits);

// Runs a script: ensures a conversation, pokes the path (with its zero byte) to "runScript" and
// waits. Nonzero when Quorant accepted it; 0 when it refused, did not answer in time, no
// conversation could be made (each failure is shown as its box), or a transaction is pending
// already (nothing is shown: a run nested in the wait does nothing).
DWORD RunScript(LPCSTR buttonName, LPCSTR scriptPath);

// Requests an item of the conversation as text (the liveness check asks for "ErrorNumber"): TRUE
// with at most 255 characters of it, up to its first zero byte and without the control characters
// at its end; FALSE with an empty text when there is no conversation or no answer.
BOOL RequestItem(LPCSTR itemName, char (&text)[256]);

// Set while a script hand-over waits for Quorant's answer.
BOOL DdeBusy();

// The bar's error box: system-modal, without owner, "DASHBOARD ERROR" titled with what went wrong.
void DashboardError(LPCSTR title);

// At the program's end: ends the DDE instance, when there is one.
void EndDde();
