// DDE data from the input: through data handles (made, grown and read at offsets the input gives),
// and as the global blocks of DDE messages that a foreign program posts to DDEML's conversation
// windows, on the server's side and the client's. Nothing may crash or leak past the session, and
// what a data handle holds must read back as written.
#include "ddeml/dde_blocks.h"
#include "ddeml/ddeml_state.h"

#include <dde.h>
#include <ddeml.h>
#include <kxhost.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (!size)
            return 0;
        --size;
        return *data++;
    }
    WORD word() { return WORD(byte() | byte() << 8); }
};

HDDEDATA server_callback(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA data, DWORD, DWORD);

// A server and a client instance of the host task, in conversation with an advise loop.
struct World {
    std::unique_ptr<kxhost::Session> session;
    DWORD server = 0, client = 0;
    HCONV conversation;

    World() {
        session = std::make_unique<kxhost::Session>(
            kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time});
        DdeInitialize(&server, &server_callback, 0, 0);
        DdeInitialize(&client, &client_callback, APPCMD_CLIENTONLY, 0);
        DdeNameService(server, DdeCreateStringHandle(server, "Svc", CP_WINANSI), HSZ(), DNS_REGISTER);
    }

    // The conversation, made again when an input ended it.
    kx::platform::ddeml::Conversation& connected() {
        auto* made = kx::platform::ddeml::find_conversation(conversation);
        if (made && made->connected)
            return *made;
        if (made)
            DdeDisconnect(conversation);
        conversation = DdeConnect(client, DdeCreateStringHandle(client, "Svc", CP_WINANSI),
                                  DdeCreateStringHandle(client, "Topic", CP_WINANSI), nullptr);
        require(bool(conversation));
        DdeClientTransaction(nullptr, 0, conversation, DdeCreateStringHandle(client, "Item", CP_WINANSI),
                             CF_TEXT, XTYP_ADVSTART, 1000, nullptr);
        return *kx::platform::ddeml::find_conversation(conversation);
    }

    static HDDEDATA client_callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, DWORD, DWORD) {
        if (data && data.value() != 1) {
            DWORD size = 0;
            const BYTE* bytes = DdeAccessData(data, &size);
            require(bytes != nullptr);
            DdeUnaccessData(data);
        }
        return HDDEDATA(type == XTYP_ADVDATA ? DDE_FACK : 0);
    }

    void pump() {
        MSG msg;
        for (int turns = 0; turns < 64 && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD); ++turns)
            DispatchMessage(&msg);
    }
};

World* world = nullptr;

HDDEDATA server_callback(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA data, DWORD, DWORD) {
    switch (type) {
    case XTYP_CONNECT:
    case XTYP_ADVSTART:
        return HDDEDATA(1);
    case XTYP_REQUEST:
    case XTYP_ADVREQ: {
        BYTE answer[] = "answer";
        return DdeCreateDataHandle(world->server, answer, sizeof answer, 0, item, format, 0);
    }
    case XTYP_POKE:
    case XTYP_EXECUTE: {
        DWORD size = 0;
        require(DdeAccessData(data, &size) != nullptr);
        DdeUnaccessData(data);
        return HDDEDATA(DDE_FACK);
    }
    default:
        return HDDEDATA();
    }
}

void data_handles(Reader& in) {
    const DWORD offset = in.byte();
    const std::size_t size = in.size;
    std::vector<BYTE> bytes(in.data, in.data + size);
    HDDEDATA data = DdeCreateDataHandle(world->client, bytes.data(), DWORD(size), 0, HSZ(), CF_TEXT, 0);
    require(bool(data));
    if (DdeAddData(data, bytes.data(), DWORD(size), offset))
        require(DdeGetData(data, nullptr, 0, 0) == std::max<DWORD>(DWORD(size), DWORD(size) + offset));
    if (size) {
        std::vector<BYTE> out(size);
        require(DdeGetData(data, out.data(), DWORD(size), offset) <= size);
        if (offset == 0)
            require(std::memcmp(out.data(), bytes.data(), size) == 0);
    }
    require(DdeFreeDataHandle(data));
}

// The input as the block of a DDE message that the partner posts to either side.
void messages(Reader& in) {
    static const UINT kinds[] = {WM_DDE_POKE, WM_DDE_DATA,    WM_DDE_ADVISE,   WM_DDE_EXECUTE,
                                 WM_DDE_ACK,  WM_DDE_REQUEST, WM_DDE_UNADVISE, WM_DDE_TERMINATE};
    const UINT kind = kinds[in.byte() % std::size(kinds)];
    const bool to_server = in.byte() & 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(std::max<std::size_t>(in.size, 1)));
    if (in.size)
        std::memcpy(GlobalLock(block), in.data, in.size);
    GlobalUnlock(block);
    require(kx::platform::ddeml::read_data_block(block).has_value() == (GlobalSize(block) >= 4));
    kx::platform::ddeml::read_commands_block(block);
    kx::platform::ddeml::read_advise_block(block);
    const ATOM item = GlobalAddAtom("Item");
    const auto& conversation = world->connected();
    HWND target = to_server ? conversation.partner : conversation.window;
    HWND partner = to_server ? conversation.window : conversation.partner;
    PostMessage(target, kind, WPARAM(partner.value()),
                MAKELPARAM(kind == WM_DDE_EXECUTE ? 0 : block.value(),
                           kind == WM_DDE_EXECUTE ? block.value() : item));
    world->pump();
    DdePostAdvise(world->server, HSZ(), HSZ());
    world->pump();
    // What no side took is the sender's, as after a negative acknowledgement. Freed selectors are
    // handed out again only after many others, so a live handle here is still this block.
    if (GlobalSize(block))
        GlobalFree(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World instance;
    world = &instance;
    Reader in{data, size};
    if (in.byte() & 1)
        data_handles(in);
    else
        messages(in);
    return 0;
}
