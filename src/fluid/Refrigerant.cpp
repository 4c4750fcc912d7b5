#include "Refrigerant.h"

namespace Vapora {

template class Refrigerant<R1234ze>;

}  // namespace Vapora
