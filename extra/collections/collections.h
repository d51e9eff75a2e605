// Collections: the array, doubly linked, hash, stack and queue lists, and the iterator.
#pragma once

#include <collections/kxarrlist.h>
#include <collections/kxdllist.h>
#include <collections/kxhashlst.h>
#include <collections/kxiter.h>
#include <collections/kxqueue.h>
#include <collections/kxstack.h>
