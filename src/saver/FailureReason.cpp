/*
 * Turns a download's failure into a short phrase looked up in the language table on each call,
 * with an English text passed beside each key. FeedRefresh puts the phrase into its status line.
 */
#include "saver/FailureReason.h"

#include "lang/LangTable.h"
#include "lang/TextFields.h"

namespace velmora {

std::string FailureReason(RequestFailure failure, int status)
{
    LangTable& texts = LangTable::Instance();
    switch (failure) {
    case RequestFailure::None:
        // Empty means no failure to FeedRefresh: it then shows the plain feed line, or nothing
        // when no feed is on show.
        return {};
    case RequestFailure::BadAddress:
        return texts.Text("csaverwnd.reason.badaddress", "bad address");
    case RequestFailure::HostNotFound:
        return texts.Text("csaverwnd.reason.hostnotfound", "host not found");
    case RequestFailure::ProxyNotFound:
        return texts.Text("csaverwnd.reason.proxynotfound", "proxy not found");
    case RequestFailure::Refused:
        return texts.Text("csaverwnd.reason.refused", "refused");
    case RequestFailure::NoAnswer:
        return texts.Text("csaverwnd.reason.noanswer", "no answer");
    case RequestFailure::CutOff:
        return texts.Text("csaverwnd.reason.cutoff", "cut off");
    case RequestFailure::SecureConnection:
        return texts.Text("csaverwnd.reason.secureconnection", "TLS error");
    // The only case that reads status: 503 fills the English text to "HTTP 503".
    case RequestFailure::HttpStatus:
        return FillFields(texts.Text("csaverwnd.reason.httpstatus", "HTTP {status}"),
                          {{"status", std::to_string(status)}});
    case RequestFailure::UnusableAnswer:
        return texts.Text("csaverwnd.reason.unusableanswer", "unusable answer");
    // Leaves the switch for the general phrase below, which also catches a value without a case of
    // its own.
    case RequestFailure::Other:
        break;
    }
    return texts.Text("csaverwnd.reason.networkerror", "network error");
}

}  // namespace velmora
