// Storing the object a graphic points to (a polyline, a graphic list) as part of its record.
#pragma once

class KxFile;

// The part's record, or an empty part's when the graphic has none, so that the record is always there.
template <class Part> int SavePart(Part* part, KxFile* file) {
    if (part)
        return part->Save(file);
    Part none;
    return none.Save(file);
}

// Reads the part's record into a new part, the application's, which the graphic holds from before its
// record is read, so that what a failed load made can still be reached.
template <class Part> int LoadPart(Part*& part, KxFile* file) {
    part = new Part;
    return part->Load(file);
}
