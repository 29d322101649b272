// A clock that tells the time it is set to.
#pragma once

#include "engine/Magi.h"

namespace kelvaro::test {

class FixedClock final : public IClock {
public:
    explicit FixedClock(TDateTime now = 0) : now(now) {}
    TDateTime Now() const override { return now; }
    TDateTime now;
};

} // namespace kelvaro::test
