// DDEML between tasks: instances, string and data handles, conversations and every transaction,
// synchronous and asynchronous, with the lifetimes of data handles and the error codes.
#include "dde_peers.h"
#include "session_fixture.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ddetest;

// What one call of client_callback received. The data is kept as text because the handle is good
// only during the callback. `transaction` is the callback's first extra value, which for a
// completion is the transaction's id.
struct Completion {
    UINT type;
    std::string item;
    std::string data; // shown, or "TRUE"/"none"
    DWORD transaction;
};
std::vector<Completion> completions;
HDDEDATA last_received;
// Zero means that no instance is open, and TearDown relies on it. A test that uninitializes the
// instance itself must set it back to zero.
DWORD client_instance = 0;
bool sync_in_callback = false; // the callback tries a synchronous request on its conversation
UINT reentrancy_error = 0;

// Some callbacks carry no item, and their null handle becomes an empty name.
std::string name_of(HSZ hsz) {
    char name[256] = "";
    if (hsz)
        DdeQueryString(client_instance, hsz, name, sizeof name, CP_WINANSI);
    return name;
}

// Notes each call in `completions` and, when a test asks for it, first tries a synchronous request
// from inside the callback. The tests run it in the host's own task, where it is called while
// messages are dispatched.
HDDEDATA client_callback(UINT type, UINT, HCONV conversation, HSZ, HSZ item, HDDEDATA data, DWORD data1,
                         DWORD) {
    // The error is read at once, since a later DDEML call could replace it. Clearing the flag
    // limits the attempt to one callback.
    if (sync_in_callback) {
        DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        reentrancy_error = DdeGetLastError(client_instance);
        sync_in_callback = false;
    }
    std::string shown_data = "none";
    // The value 1 is the plain TRUE of a completed poke or execute and not a handle, so it must be
    // sorted out before the data is accessed.
    if (data.value() == 1) {
        shown_data = "TRUE";
    } else if (data) {
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        shown_data = shown(bytes, size);
        DdeUnaccessData(data);
    }
    last_received = data;
    completions.push_back({type, name_of(item), shown_data, data1});
    // Advise data is acknowledged with DDE_FACK. The other types need no answer here.
    return HDDEDATA(type == XTYP_ADVDATA ? DDE_FACK : 0);
}

class DdemlTest : public kxtest::SessionTest {
protected:
    // The server's script, the logs and the steps are globals that outlive a test, so they are
    // reset before each one. The programs are registered with each new session.
    void SetUp() override {
        SessionTest::SetUp();
        server = {};
        server_log.clear();
        completions.clear();
        client_steps = nullptr;
        register_peers(session());
    }
    // The instance must go before the session it lives in.
    void TearDown() override {
        if (client_instance)
            DdeUninitialize(client_instance);
        client_instance = 0;
        SessionTest::TearDown();
    }

    // Running until idle lets the server register its service, without which a connection would
    // find nobody. Settings in `server` that are read at its start must be made before this call.
    // The returned handle lets a test wait for the program's end.
    HINSTANCE start_server() {
        HINSTANCE instance = session().start("DDESERV");
        session().run_until_idle();
        return instance;
    }
    // Opens the instance in the host's task, so its callbacks come only when the test itself takes
    // messages.
    DWORD start_client(DWORD flags = APPCMD_CLIENTONLY) {
        EXPECT_EQ(DdeInitialize(&client_instance, &client_callback, flags, 0), DMLERR_NO_ERROR);
        return client_instance;
    }
    // The tests mostly leave these handles to the instance, which releases what it holds when it
    // ends.
    HSZ hsz(const char* text) { return DdeCreateStringHandle(client_instance, text, CP_WINANSI); }
    HCONV connect(const char* service = "Svc", const char* topic = "Topic") {
        return DdeConnect(client_instance, hsz(service), hsz(topic), nullptr);
    }
    // Lets the server run, then takes and dispatches what came to the host.
    void pump() {
        // The server goes first, so that its answers are in the queue before the loop looks.
        // PM_NOYIELD keeps the loop from giving other tasks a turn, and it ends when the queue is
        // empty.
        session().run_until_idle();
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD))
            DispatchMessage(&msg);
    }
    // Makes one synchronous request and returns its bytes as shown, or "none" when it failed. The
    // data handle of a synchronous request belongs to the caller, so it is freed here after the
    // access has ended.
    std::string request(HCONV conversation, const char* item, UINT* error = nullptr) {
        HDDEDATA data =
            DdeClientTransaction(nullptr, 0, conversation, hsz(item), CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        // Read before any other DDEML call. Reading also clears the error, so a caller that wants
        // it must pass `error` and cannot ask again afterwards.
        const UINT last = DdeGetLastError(client_instance);
        if (error)
            *error = last;
        if (!data)
            return "none";
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        std::string text = shown(bytes, size);
        DdeUnaccessData(data);
        EXPECT_TRUE(DdeFreeDataHandle(data));
        return text;
    }
};

TEST_F(DdemlTest, ConnectionsNeedAServerThatTakesTheServiceAndTopic) {
    start_client();
    // No server is running yet, so nobody answers.
    EXPECT_FALSE(connect());
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_NO_CONV_ESTABLISHED);
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_NO_ERROR) << "reading the error clears it";

    start_server();
    EXPECT_FALSE(connect("Svc", "Other")) << "the server's callback refuses other topics";
    EXPECT_FALSE(connect("Nobody", "Topic")) << "a server that registered names is offered only those";
    // The spelling differs from the registered one. The log below still shows "Svc" and "Topic",
    // the spelling under which the strings were first stored.
    const HCONV conversation = connect("svc", "TOPIC");
    ASSERT_TRUE(conversation) << "names compare without regard to case";
    session().run_until_idle();
    // The attempt with "Nobody" is absent because DDEML does not offer it to this server. The
    // refused topic is there, since the callback itself had to decide.
    EXPECT_EQ(server_log,
              (std::vector<std::string>{"CONNECT Svc|Other", "CONNECT Svc|Topic", "CONNECT_CONFIRM"}));

    EXPECT_TRUE(DdeDisconnect(conversation));
    session().run_until_idle();
    EXPECT_EQ(server_log.back(), "DISCONNECT");
    EXPECT_FALSE(DdeDisconnect(conversation)) << "the handle is gone";
}

TEST_F(DdemlTest, ServersRefuseWhatTheirFlagsRefuse) {
    // Must be set before the start, because server_main passes the flags to DdeInitialize.
    server.extra_flags = CBF_FAIL_CONNECTIONS;
    start_server();
    start_client();
    EXPECT_FALSE(connect());

    // A second instance in the same task, with errors and names of its own, so the first one is
    // not disturbed.
    DWORD other = 0;
    ASSERT_EQ(DdeInitialize(&other, &client_callback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    EXPECT_FALSE(
        DdeNameService(other, DdeCreateStringHandle(other, "Mine", CP_WINANSI), HSZ(), DNS_REGISTER));
    EXPECT_EQ(DdeGetLastError(other), DMLERR_DLL_USAGE) << "a client-only instance serves nothing";
    EXPECT_TRUE(DdeUninitialize(other));
    // The id was given up by the call before, so a second attempt fails.
    EXPECT_FALSE(DdeUninitialize(other));
}

TEST_F(DdemlTest, SynchronousTransactionsOfEveryKind) {
    server.items = {{"Item", "value"}, {"Count", "7\r\n"}};
    start_server();
    start_client();
    const HCONV conversation = connect();
    ASSERT_TRUE(conversation);

    // Three characters and the terminator make 4 bytes, and the line end arrives unchanged.
    EXPECT_EQ(request(conversation, "Count"), "4:7\r\n\\0");
    UINT error = 0;
    EXPECT_EQ(request(conversation, "Missing", &error), "none");
    EXPECT_EQ(error, DMLERR_NOTPROCESSED);

    struct Case {
        UINT type;
        const char* item;
        WORD answer;
        HDDEDATA result;
        UINT error;
        const char* logged;
    };
    // Each row pairs the server's answer with what the client gets: DDE_FACK gives TRUE and no
    // error, DDE_FBUSY gives null and the busy error, and neither flag means not processed. An
    // execute has no item.
    const Case cases[] = {
        {XTYP_POKE, "Item", DDE_FACK, HDDEDATA(1), DMLERR_NO_ERROR, "POKE Item 6:hello\\0"},
        {XTYP_POKE, "Item", DDE_FBUSY, HDDEDATA(), DMLERR_BUSY, "POKE Item 6:hello\\0"},
        {XTYP_POKE, "Item", DDE_FNOTPROCESSED, HDDEDATA(), DMLERR_NOTPROCESSED, "POKE Item 6:hello\\0"},
        {XTYP_EXECUTE, nullptr, DDE_FACK, HDDEDATA(1), DMLERR_NO_ERROR, "EXECUTE 6:hello\\0"},
        {XTYP_EXECUTE, nullptr, DDE_FBUSY, HDDEDATA(), DMLERR_BUSY, "EXECUTE 6:hello\\0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        server.poke_answer = c.answer;
        BYTE hello[] = "hello";
        // Both flag bits are set in this start value, a combination that none of the cases
        // expects, so a status that was never written would fail the check.
        DWORD status = 0xDEAD;
        // The size counts the terminator, so the server logs 6 bytes for "hello".
        EXPECT_EQ(DdeClientTransaction(hello, sizeof hello, conversation, c.item ? hsz(c.item) : HSZ(),
                                       CF_TEXT, c.type, 1000, &status),
                  c.result);
        EXPECT_EQ(DdeGetLastError(client_instance), c.error);
        EXPECT_EQ(status & (DDE_FACK | DDE_FBUSY), c.answer & (DDE_FACK | DDE_FBUSY));
        EXPECT_EQ(server_log.back(), c.logged);
    }
    EXPECT_FALSE(DdeClientTransaction(nullptr, 0, conversation, HSZ(), CF_TEXT, XTYP_REQUEST, 1000, nullptr));
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_INVALIDPARAMETER) << "a request names its item";
    // Connecting is not a transaction a client can start this way, so the type itself is refused.
    EXPECT_FALSE(
        DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_CONNECT, 1000, nullptr));
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_INVALIDPARAMETER);

    // Every atom that the messages carried was deleted by its receiver.
    DdeUninitialize(client_instance);
    client_instance = 0;
    // Ends the server's message loop, after which it uninitializes its instance too. Only when
    // both sides are gone can the check below expect no atom to be left.
    PostAppMessage(server_task, WM_QUIT, 0, 0);
    session().run_until_idle();
    for (const char* name : {"Svc", "Topic", "Item", "Count", "Missing"})
        EXPECT_EQ(GlobalFindAtom(name), 0) << name;
}

TEST_F(DdemlTest, AdviseLoopsSendDataUntilStopped) {
    server.items = {{"Item", "one"}};
    start_server();
    start_client();
    const HCONV conversation = connect();
    ASSERT_TRUE(conversation);
    // The server accepts a link only for an item in its table, so "Item" succeeds and "Missing" is
    // not processed.
    EXPECT_TRUE(
        DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_ADVSTART, 1000, nullptr));
    EXPECT_FALSE(DdeClientTransaction(nullptr, 0, conversation, hsz("Missing"), CF_TEXT, XTYP_ADVSTART, 1000,
                                      nullptr));
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_NOTPROCESSED);

    // The server posts its advise data when it takes this message. DDEML then asks the server's
    // callback for the current value and sends it, and pump delivers it to the client's callback.
    PostAppMessage(server_task, post_advise, 0, 0);
    pump();
    // Changed between two posts, so the second notice shows that the value is fetched at each
    // post.
    server.items["Item"] = "two";
    PostAppMessage(server_task, post_advise, 0, 0);
    pump();
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].type, XTYP_ADVDATA);
    EXPECT_EQ(completions[0].item, "Item");
    EXPECT_EQ(completions[0].data, "4:one\\0");
    EXPECT_EQ(completions[1].data, "4:two\\0");

    // A warm link brings a notice without data.
    EXPECT_TRUE(
        DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_ADVSTOP, 1000, nullptr));
    // The first link was stopped just before, so the next notice can come only from this one.
    // XTYPF_NODATA asks for the notice alone, and the client would have to request the value
    // itself.
    EXPECT_TRUE(DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT,
                                     XTYP_ADVSTART | XTYPF_NODATA, 1000, nullptr));
    PostAppMessage(server_task, post_advise, 0, 0);
    pump();
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_EQ(completions[2].data, "none");

    EXPECT_TRUE(
        DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_ADVSTOP, 1000, nullptr));
    EXPECT_FALSE(
        DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_ADVSTOP, 1000, nullptr))
        << "no loop is left to stop";
    // With no link left, posting reaches nobody and the number of completions stays at 3.
    PostAppMessage(server_task, post_advise, 0, 0);
    pump();
    EXPECT_EQ(completions.size(), 3u);
    // Two links were ended. The third attempt to stop found none and was not passed to the server.
    EXPECT_EQ(std::count(server_log.begin(), server_log.end(), "ADVSTOP Item"), 2);
}

TEST_F(DdemlTest, AsynchronousTransactionsCompleteOnlyInMessageRetrieval) {
    start_server();
    start_client();
    const HCONV conversation = connect();
    ASSERT_TRUE(conversation);
    DWORD request_id = 0, poke_id = 0;
    // With TIMEOUT_ASYNC the call returns at once, and the id of the transaction comes back
    // through the last argument.
    ASSERT_TRUE(DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_REQUEST,
                                     TIMEOUT_ASYNC, &request_id));
    BYTE data[] = "x";
    ASSERT_TRUE(DdeClientTransaction(data, sizeof data, conversation, hsz("Item"), CF_TEXT, XTYP_POKE,
                                     TIMEOUT_ASYNC, &poke_id));
    EXPECT_NE(request_id, poke_id);
    session().run_until_idle();
    // The server has already answered, but the client's callback runs only when the client
    // retrieves messages.
    EXPECT_TRUE(completions.empty()) << "the answers wait in the queue until the client takes them";

    pump();
    // The completions come in the order of the transactions, and the ids tell which one each
    // belongs to. A request brings data, a poke only TRUE.
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].type, XTYP_XACT_COMPLETE);
    EXPECT_EQ(completions[0].transaction, request_id);
    EXPECT_EQ(completions[0].data, "6:value\\0");
    EXPECT_EQ(completions[1].transaction, poke_id);
    EXPECT_EQ(completions[1].data, "TRUE");

    // The data handle of the completion was the callback's only.
    LPBYTE bytes = DdeAccessData(last_received, nullptr);
    EXPECT_EQ(bytes, nullptr);
    completions.clear();
    ASSERT_TRUE(DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_REQUEST,
                                     TIMEOUT_ASYNC, &request_id));
    // Reuses `poke_id` for a second request, which must still complete after the first one is
    // abandoned.
    ASSERT_TRUE(DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_REQUEST,
                                     TIMEOUT_ASYNC, &poke_id));
    EXPECT_TRUE(DdeAbandonTransaction(client_instance, conversation, request_id));
    // The id 999 belongs to no waiting transaction.
    EXPECT_FALSE(DdeAbandonTransaction(client_instance, conversation, 999));
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_UNFOUND_QUEUE_ID);
    pump();
    ASSERT_EQ(completions.size(), 1u) << "an abandoned transaction is never completed";
    EXPECT_EQ(completions[0].transaction, poke_id);
}

TEST_F(DdemlTest, DataHandlesOfTheApplicationLastUntilFreed) {
    start_client();
    BYTE source[] = "..abcdef";
    // Takes four bytes from offset 2 of the source, which skips the two dots and gives "abcd".
    HDDEDATA data = DdeCreateDataHandle(client_instance, source, 4, 2, hsz("Item"), CF_TEXT, 0);
    ASSERT_TRUE(data);
    BYTE more[] = "XY";
    // Two bytes at offset 6 need a size of 8. Offsets 4 and 5 were never written and read as zero.
    EXPECT_EQ(DdeAddData(data, more, 2, 6), data) << "the object grows, the gap zero-filled";
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(data, &size);
    EXPECT_EQ(shown(bytes, size), "8:abcd\\0\\0XY");
    // Adding may move the bytes, so it is refused until the access is ended.
    EXPECT_FALSE(DdeAddData(data, more, 2, 0)) << "not while it is accessed";
    EXPECT_TRUE(DdeUnaccessData(data));

    BYTE out[4] = {};
    // Without a buffer the call returns the size and copies nothing.
    EXPECT_EQ(DdeGetData(data, nullptr, 0, 0), 8u);
    EXPECT_EQ(DdeGetData(data, out, sizeof out, 2), 4u);
    EXPECT_EQ(shown(out, 4), "4:cd\\0\\0");
    // Offset 9 lies beyond the 8 bytes, which is an error and not just an empty read.
    EXPECT_EQ(DdeGetData(data, out, sizeof out, 9), 0u);
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_INVALIDPARAMETER);

    EXPECT_TRUE(DdeFreeDataHandle(data));
    EXPECT_FALSE(DdeFreeDataHandle(data));
    EXPECT_EQ(DdeAccessData(data, &size), nullptr);
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_INVALIDPARAMETER);

    // HDATA_APPOWNED keeps a handle alive when it is passed to transactions, but not when its
    // instance ends.
    HDDEDATA kept = DdeCreateDataHandle(client_instance, nullptr, 3, 0, HSZ(), CF_TEXT, HDATA_APPOWNED);
    ASSERT_TRUE(kept);
    DdeUninitialize(client_instance);
    client_instance = 0;
    EXPECT_EQ(DdeGetData(kept, nullptr, 0, 0), 0u) << "an instance's handles go with it";
}

TEST_F(DdemlTest, DataOfAPokeMayComeAsAHandleThatDdemlTakes) {
    start_server();
    start_client();
    const HCONV conversation = connect();
    BYTE source[] = "hi";
    HDDEDATA given = DdeCreateDataHandle(client_instance, source, sizeof source, 0, hsz("Item"), CF_TEXT, 0);
    // A length of -1 says that the first argument is a data handle and not a pointer to bytes.
    EXPECT_TRUE(DdeClientTransaction(reinterpret_cast<LPBYTE>(std::uintptr_t(given.value())), DWORD(-1),
                                     conversation, hsz("Item"), CF_TEXT, XTYP_POKE, 1000, nullptr));
    EXPECT_EQ(server_log.back(), "POKE Item 3:hi\\0");
    // The handle was given away without HDATA_APPOWNED, so the client may neither use nor free it
    // after the call.
    EXPECT_EQ(DdeGetData(given, nullptr, 0, 0), 0u) << "the handle was DDEML's from then on";

    HDDEDATA owned =
        DdeCreateDataHandle(client_instance, source, sizeof source, 0, hsz("Item"), CF_TEXT, HDATA_APPOWNED);
    EXPECT_TRUE(DdeClientTransaction(owned, conversation, hsz("Item"), CF_TEXT, XTYP_POKE, 1000, nullptr));
    EXPECT_TRUE(DdeClientTransaction(owned, conversation, hsz("Item"), CF_TEXT, XTYP_POKE, 1000, nullptr))
        << "an application-owned handle can be given again";
    // DDEML left this handle alone through both pokes, so freeing it is still the application's
    // task.
    EXPECT_TRUE(DdeFreeDataHandle(owned));
}

TEST_F(DdemlTest, StringHandlesAreCountedForEachInstance) {
    start_client();
    HSZ first = hsz("Quorant");
    HSZ again = hsz("QUORANT");
    // Strings that differ only in case share one handle, and each creation counts as a use.
    EXPECT_EQ(first, again);
    EXPECT_EQ(DdeCmpStringHandles(first, again), 0);
    HSZ other = hsz("Tethra");
    EXPECT_NE(DdeCmpStringHandles(first, other), 0);
    // A null handle sorts before any string.
    EXPECT_EQ(DdeCmpStringHandles(HSZ(), other), -1);

    char text[4];
    // Without a buffer the result is the length, 7 characters without the terminator.
    EXPECT_EQ(DdeQueryString(client_instance, first, nullptr, 0, CP_WINANSI), 7u);
    // Four bytes hold three characters and the terminator, and the result counts the characters
    // only.
    EXPECT_EQ(DdeQueryString(client_instance, first, text, sizeof text, CP_WINANSI), 3u);
    EXPECT_STREQ(text, "Quo");
    EXPECT_FALSE(DdeCreateStringHandle(client_instance, "x", 1200));
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_INVALIDPARAMETER);
    EXPECT_FALSE(DdeCreateStringHandle(client_instance, "", CP_WINANSI));

    // `other` was created once and is kept once here, while `first` was created twice. Both
    // therefore have two uses, which the loop gives back.
    EXPECT_TRUE(DdeKeepStringHandle(client_instance, other));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(DdeFreeStringHandle(client_instance, first));
        EXPECT_TRUE(DdeFreeStringHandle(client_instance, other));
    }
    EXPECT_FALSE(DdeFreeStringHandle(client_instance, first)) << "the instance holds no more uses";
    // The last free also removed the global atom behind the string.
    EXPECT_EQ(GlobalFindAtom("Quorant"), 0);

    // Deliberately not freed, so that only the end of the instance can release it.
    hsz("Left");
    DdeUninitialize(client_instance);
    client_instance = 0;
    EXPECT_EQ(GlobalFindAtom("Left"), 0) << "what an instance holds goes with it";
}

TEST_F(DdemlTest, ASynchronousWaitEndsAtItsTimeoutAndTheLateAnswerIsDropped) {
    // The server holds the request back, so the client's wait can end only at its timeout.
    server.block = true;
    start_server();
    UINT error = 0;
    HDDEDATA result;
    // Runs in the client's own task, because a synchronous wait in the host's task would keep the
    // test from moving the clock. The locals are captured by reference and must live until the
    // steps are done.
    client_steps = [&] {
        DWORD instance = 0;
        DdeInitialize(&instance, &client_callback, APPCMD_CLIENTONLY, 0);
        HSZ svc = DdeCreateStringHandle(instance, "Svc", CP_WINANSI);
        HSZ topic = DdeCreateStringHandle(instance, "Topic", CP_WINANSI);
        HCONV conversation = DdeConnect(instance, svc, topic, nullptr);
        // Uses the service's string as the item too, so the server logs "REQUEST Svc". The wait
        // may last 500 milliseconds.
        result = DdeClientTransaction(nullptr, 0, conversation, svc, CF_TEXT, XTYP_REQUEST, 500, nullptr);
        error = DdeGetLastError(instance);
    };
    session().start("DDECLI");
    session().run_until_idle();
    EXPECT_EQ(server_log.back(), "REQUEST Svc");
    // At 499 the client is still inside the transaction, so `error` has its first value. One more
    // millisecond completes the 500 and the call returns.
    session().advance_clock(499);
    EXPECT_EQ(error, 0u) << "still waiting";
    session().advance_clock(1);
    EXPECT_EQ(error, DMLERR_DATAACKTIMEOUT);
    EXPECT_FALSE(result);

    server.block = false;
    // The block is lifted first, then the server enables its callbacks and is offered the held
    // request again. It answers this time, though the client has stopped waiting.
    PostAppMessage(server_task, release_held, 0, 0);
    session().run_until_idle();
    EXPECT_EQ(std::count(server_log.begin(), server_log.end(), "REQUEST Svc"), 2)
        << "offered again once let through";
    EXPECT_TRUE(completions.empty()) << "the late answer goes nowhere";
}

TEST_F(DdemlTest, SynchronousTransactionsInsideACallbackAreRefused) {
    start_server();
    start_client();
    const HCONV conversation = connect();
    DWORD id = 0;
    ASSERT_TRUE(DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_REQUEST,
                                     TIMEOUT_ASYNC, &id));
    // Set after the request is under way, so the attempt is made in the callback that completes
    // it, during pump.
    sync_in_callback = true;
    pump();
    EXPECT_EQ(reentrancy_error, DMLERR_REENTRANCY);
    // The refused attempt has not harmed the conversation.
    EXPECT_EQ(request(conversation, "Item"), "6:value\\0") << "outside the callback it works";
}

TEST_F(DdemlTest, AServerThatEndsTerminatesItsConversations) {
    server.block = true; // the request still waits when the server ends
    HINSTANCE server_program = start_server();
    start_client();
    HCONV conversation = connect();
    ASSERT_TRUE(conversation);
    DWORD pending = 0;
    ASSERT_TRUE(DdeClientTransaction(nullptr, 0, conversation, hsz("Item"), CF_TEXT, XTYP_REQUEST,
                                     TIMEOUT_ASYNC, &pending));
    PostAppMessage(server_task, WM_QUIT, 0, 0);
    // Waits until the program is really gone, so that everything it sends while closing is in the
    // client's queue before pump.
    session().run_until_exit(server_program);
    pump();
    std::vector<UINT> types;
    for (const Completion& completion : completions)
        types.push_back(completion.type);
    // The waiting request is failed first, then the conversation ends, and last the service name
    // is withdrawn.
    EXPECT_EQ(types, (std::vector<UINT>{XTYP_XACT_COMPLETE, XTYP_DISCONNECT, XTYP_UNREGISTER}));
    EXPECT_EQ(completions[0].data, "none") << "the waiting request failed";
    EXPECT_EQ(DdeGetLastError(client_instance), DMLERR_SERVER_DIED);
    // The server is started again below and must answer this time.
    server.block = false;

    EXPECT_EQ(request(conversation, "Item"), "none");
    EXPECT_FALSE(DdeReconnect(conversation)) << "nobody serves the service";
    start_server();
    // The ended conversation's handle still names the service and topic, from which DDEML makes a
    // new conversation. The old handle itself cannot carry requests any more.
    HCONV renewed = DdeReconnect(conversation);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(request(renewed, "Item"), "6:value\\0");
}

TEST_F(DdemlTest, UninitializingEndsTheConversationsOfTheInstance) {
    start_server();
    start_client();
    ASSERT_TRUE(connect());
    // Nobody disconnects explicitly: ending the instance does it, and the server learns of it when
    // it next runs.
    EXPECT_TRUE(DdeUninitialize(client_instance));
    client_instance = 0;
    session().run_until_idle();
    EXPECT_EQ(server_log.back(), "DISCONNECT");
}

TEST_F(DdemlTest, RegistrationsAreToldToOtherInstancesInTheirOwnTasks) {
    // The client must exist before the server registers its name, or there would be nobody to
    // tell.
    start_client(APPCMD_CLIENTONLY);
    start_server();
    // start_server has let the server run until idle, so the notice has been sent. It waits in the
    // client's queue until pump takes it.
    EXPECT_TRUE(completions.empty()) << "told through the client's message queue";
    pump();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].type, XTYP_REGISTER);
}

} // namespace
