// The statement compilers, one per resource kind. Each starts after the resource's type keyword
// (or after STRINGTABLE) and adds what it compiled to the parser's resources.
#pragma once

#include "script_parser.h"

namespace kx::rc {

void compile_string_table(ScriptParser& parser);
void compile_dialog(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);
void compile_menu(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);
void compile_accelerators(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);
void compile_bitmap(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);
void compile_icon(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);
void compile_cursor(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);
void compile_rcdata(ScriptParser& parser, const ResourceId& name, const SourceLocation& where);

} // namespace kx::rc
