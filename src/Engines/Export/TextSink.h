#pragma once

#include <string>
#include <string_view>

namespace tallyfold::export_detail {

// Where a long text goes while it is built, piece by piece and in order.
class TextSink {
  public:
    virtual ~TextSink() = default;
    virtual void append(std::string_view text) = 0;
};

// Keeps the whole text.
class StringSink final : public TextSink {
  public:
    void append(std::string_view piece) override { text.append(piece); }

    std::string text;
};

} // namespace tallyfold::export_detail
