// The stand-in's DDE server: the service "Quorant", the topic "Tethra", the items "ErrorNumber"
// and "runScript".
#pragma once

#include "script_log.h"
#include "settings.h"

#include <ddeml.h>

namespace quorant {

class Server {
public:
    Server(const Settings& settings, ScriptLog& log, HWND window);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool start();          // offers the service; false when DDEML refused
    void answer_waiting(); // what waits is answered, and from now on everything at once

private:
    static HDDEDATA CALLBACK callback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                                      HDDEDATA data, DWORD data1, DWORD data2);
    HDDEDATA serve(UINT type, UINT format, HSZ topic, HSZ item, HDDEDATA data);
    bool holding() const;

    const Settings& settings_;
    ScriptLog& log_;
    HWND window_;
    DWORD instance_ = 0;
    HSZ service_, topic_, error_number_, run_script_;
    bool answering_ = false;
    unsigned scripts_run_ = 0;
};

} // namespace quorant
