#include "Models/CivilCalendar.h"

#include "Models/SaturatingMath.h"

namespace tallyfold {
namespace {

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    const int64_t y = month <= 2 ? subSaturating(year, 1) : year;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month <= 2 ? month + 9 : month - 3) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return addSaturating(mulSaturating(era, 146097), doe - 719468);
}

CivilDate civilFromDays(int64_t dayNumber) {
    const int64_t z = addSaturating(dayNumber, 719468);
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = addSaturating(yoe, era * 400) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

} // namespace tallyfold
