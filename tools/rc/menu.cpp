// name MENU [options] BEGIN  MENUITEM "text", id [, options] | MENUITEM SEPARATOR |
// POPUP "text" [, options] BEGIN ... END  END
// into a Windows 3.x menu template: a zero version and header size, then per item its flags
// (MF_POPUP for pop-ups, MF_END on the last item of each level), its id unless a pop-up, its text.
#include "statements.h"

#include <array>

namespace kx::rc {
namespace {

constexpr std::uint16_t mf_popup = 0x0010;
constexpr std::uint16_t mf_end = 0x0080;

struct MenuOption {
    std::string_view keyword;
    std::uint16_t flag;
};

constexpr std::array menu_options{
    MenuOption{"GRAYED", 0x0001},       MenuOption{"INACTIVE", 0x0002},  MenuOption{"CHECKED", 0x0008},
    MenuOption{"MENUBARBREAK", 0x0020}, MenuOption{"MENUBREAK", 0x0040}, MenuOption{"HELP", 0x4000},
};

struct MenuItem {
    std::uint16_t flags = 0;
    std::uint16_t id = 0;
    std::string text;
    std::vector<MenuItem> children; // pop-ups
};

class MenuParser {
public:
    explicit MenuParser(ScriptParser& parser) : parser_(parser), cursor_(parser.cursor()) {}

    // The items of one level, from BEGIN to END.
    std::vector<MenuItem> items(int depth = 0) {
        if (depth > max_depth)
            cursor_.fail("pop-up menus nested too deeply");
        SourceLocation where = cursor_.where();
        parser_.begin_block();
        std::vector<MenuItem> level;
        while (!parser_.at_block_end())
            level.push_back(item(depth));
        parser_.end_block();
        if (level.empty())
            throw CompileError(where, "a menu needs at least one item");
        return level;
    }

private:
    static constexpr int max_depth = 64;

    MenuItem item(int depth) {
        MenuItem result;
        if (cursor_.accept_keyword("POPUP")) {
            result.text = parser_.text("the pop-up text");
            result.flags = options() | mf_popup;
            result.children = items(depth + 1);
            return result;
        }
        if (!cursor_.accept_keyword("MENUITEM"))
            cursor_.fail("expected MENUITEM, POPUP or END");
        if (cursor_.accept_keyword("SEPARATOR"))
            return result; // no flags, id 0, empty text
        result.text = parser_.text("the menu item text");
        parser_.comma();
        result.id = parser_.word("a menu item id");
        result.flags = options();
        return result;
    }

    std::uint16_t options() {
        std::uint16_t flags = 0;
        for (;;) {
            bool comma = cursor_.accept_punctuator(",");
            const MenuOption* found = nullptr;
            for (const MenuOption& option : menu_options)
                if (cursor_.accept_keyword(option.keyword))
                    found = &option;
            if (!found) {
                if (comma)
                    cursor_.fail("expected a menu option");
                return flags;
            }
            flags |= found->flag;
        }
    }

    ScriptParser& parser_;
    TokenCursor& cursor_;
};

void write(ByteWriter& out, const std::vector<MenuItem>& level) {
    for (std::size_t i = 0; i < level.size(); ++i) {
        const MenuItem& item = level[i];
        out.word(i + 1 == level.size() ? static_cast<std::uint16_t>(item.flags | mf_end) : item.flags);
        if (!(item.flags & mf_popup))
            out.word(item.id);
        out.zstring(item.text);
        if (item.flags & mf_popup)
            write(out, item.children);
    }
}

} // namespace

void compile_menu(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    std::uint16_t flags =
        parser.memory_flags(memory_flag::moveable | memory_flag::pure | memory_flag::discardable);
    ByteWriter out;
    out.word(0); // version
    out.word(0); // size of the header's extra part
    write(out, MenuParser(parser).items());
    parser.resources().add(ResourceId::ordinal(resource_type::menu), name, flags, out.take(), where);
}

} // namespace kx::rc
