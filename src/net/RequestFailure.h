#pragma once

namespace velmora {

// Why a download brought no usable answer, in the terms a user is told it.
enum class RequestFailure {
    None,
    BadAddress,        // no URL that can be asked
    HostNotFound,      // the name server knows no such host
    ProxyNotFound,     // nor the proxy's
    Refused,           // nobody listens there, or the way is closed
    NoAnswer,          // no word in time, or a connection closed without one
    CutOff,            // the answer broke off
    SecureConnection,  // the TLS handshake or the certificate failed
    HttpStatus,        // the server answered with an error status
    UnusableAnswer,    // an answer, but not what was asked for
    Other,
};

}  // namespace velmora
