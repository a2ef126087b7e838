#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// An answer of a feed service as it arrives, piece by piece, so that it is
// converted without ever being held whole. At most kMaxAnswerBytes
// (RssForm.h) are handed out; past them the answer ends early, as it does
// when its body broke off.
class AnswerSource {
public:
    virtual ~AnswerSource() = default;

    // The next piece, valid until the next call; empty at the end, and from
    // then on.
    std::string_view Next();

    // After the end: why the answer ended before its last byte, if it did.
    bool BrokeOff() const { return brokeOff_; }
    bool TooLarge() const { return tooLarge_; }

protected:
    // The next bytes of the body into `piece`; empty at its end. False when it
    // broke off.
    virtual bool ReadPiece(std::string_view& piece) = 0;

private:
    std::size_t handedOut_ = 0;
    bool ended_ = false;
    bool brokeOff_ = false;
    bool tooLarge_ = false;
};

// An answer already in memory, as one piece.
class TextAnswer : public AnswerSource {
public:
    explicit TextAnswer(std::string_view text) : text_(text) {}

protected:
    bool ReadPiece(std::string_view& piece) override;

private:
    std::string_view text_;
};

}  // namespace velmora
