// "403 Forbidden": a status code with its standard reason phrase, as the
// transfer commands show it. Codes without a phrase show as the number.
#pragma once

#include <string>

namespace host {

std::string http_status_text(long code);

}  // namespace host
