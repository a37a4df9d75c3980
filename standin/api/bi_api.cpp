#include "api/bi_api.h"

namespace orvex::standin {

void registerBiRoutes(httplib::Server &, StandinServices &) {}

} // namespace orvex::standin
