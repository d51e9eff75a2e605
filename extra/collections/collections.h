// Collections: the array, doubly linked, hash, stack and queue lists, and the iterator.
#pragma once

#include <kx/extra/collections/kxarrlist.h>
#include <kx/extra/collections/kxdllist.h>
#include <kx/extra/collections/kxhashlst.h>
#include <kx/extra/collections/kxiter.h>
#include <kx/extra/collections/kxqueue.h>
#include <kx/extra/collections/kxstack.h>
