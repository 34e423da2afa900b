#include "mkdict/writers.h"

namespace mkdict {

const std::vector<FamilyWriter>& f_family_writers() {
  static const std::vector<FamilyWriter> writers = {
      {{"d53_0"}, s_write_d53},
  };
  return writers;
}

}  // namespace mkdict
