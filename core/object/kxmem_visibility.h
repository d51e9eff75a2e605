// The memory manager's internals are exported for its tests and bound inside KXCORE, so that the
// calls between them are direct; code outside KXCORE sees plain declarations.
#pragma once

#ifdef kxcore_EXPORTS
#define KXMEM_INTERNAL [[gnu::visibility("protected")]]
#else
#define KXMEM_INTERNAL
#endif
