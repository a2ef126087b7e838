#pragma once

#include <string>

#include "net/RequestFailure.h"

namespace velmora {

// Why a download failed in a few words of the language table, for the status
// line: "no answer", "refused", "HTTP 503" (status is the server's answer,
// read for HttpStatus only). Empty for None.
std::string FailureReason(RequestFailure failure, int status);

}  // namespace velmora
