// A double-precision value; "%lf" renders it unless the conversion text is replaced.
#pragma once

#include <data/kxnumber.h>

class KxFloat : public KxNumericData<double> {
public:
    explicit KxFloat(double value = 0);

    KxRenderableData* Dup() override;
};
