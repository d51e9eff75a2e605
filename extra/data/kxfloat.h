// A double-precision value; "%lf" renders it unless the conversion text is replaced.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/data/kxnumber.h>

class KXEXTRA_API KxFloat : public KxNumericData<double> {
public:
    explicit KxFloat(double value = 0);

    KxRenderableData* Dup() override;
};
