// The defaults table's life beyond its entry points.
#pragma once

namespace zel {

// Deletes every object the table holds and sets every entry to 0, whatever the use count.
void empty_defaults();

} // namespace zel
