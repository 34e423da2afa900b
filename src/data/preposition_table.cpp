#include "data/preposition.h"

namespace data {

// "в ", "с " and "к " have no vowel and so no stressed form.
const std::array<PreRow, 13> TPreTable = {{
    {"на ", 2, 3, 5573},
    {"в ", 0, 2, 906},
    {"во ", 2, 3, 17789},
    {"без ", 2, 4, 468},
    {"до ", 2, 3, 2662},
    {"с ", 0, 2, 10225},
    {"от ", 1, 3, 7014},
    {"к ", 0, 2, 3955},
    {"по ", 2, 3, 7744},
    {"из ", 1, 3, 3645},
    {"около ", 1, 6, 6761},
    {"за ", 2, 3, 3104},
    {"со ", 2, 3, 10924},
}};

}  // namespace data
