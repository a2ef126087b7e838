/*
 * Hands out an answer in pieces up to a size limit; once ended_ is set, ReadPiece is not called
 * again.
 */
#include "quake/AnswerSource.h"

#include "quake/RssForm.h"

namespace velmora {

std::string_view AnswerSource::Next()
{
    std::string_view piece;
    if (ended_)
        return piece;
    if (!ReadPiece(piece)) {
        brokeOff_ = true;
        piece = {};
    } else if (piece.size() > kMaxAnswerBytes - handedOut_) {
        tooLarge_ = true;
        piece = {};
    }
    // Never passes kMaxAnswerBytes, so the subtraction above cannot wrap.
    handedOut_ += piece.size();
    ended_ = piece.empty();
    return piece;
}

bool TextAnswer::ReadPiece(std::string_view& piece)
{
    piece = text_;
    text_ = {};
    return true;
}

}  // namespace velmora
