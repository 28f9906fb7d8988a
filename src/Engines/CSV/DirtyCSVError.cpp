/*
 * Turns each error case into the message shown to the user and into a fixed name for it.
 */
#include "Engines/CSV/DirtyCSVError.h"

namespace tallyfold {

const char* DirtyCSVError::what() const noexcept {
    switch (case_) {
    case Case::emptyFile:
        return "The selected file is empty.";
    case Case::unreadableEncoding:
        return "Could not decode the file as UTF-8, UTF-16, or Windows-1252.";
    case Case::noHeaderFound:
        return "No tabular header row could be detected in this file.";
    }
    // Reached only for a value outside the three cases, which then gets an empty message.
    return "";
}

std::string_view DirtyCSVError::caseName() const {
    switch (case_) {
    case Case::emptyFile:
        return "emptyFile";
    case Case::unreadableEncoding:
        return "unreadableEncoding";
    case Case::noHeaderFound:
        return "noHeaderFound";
    }
    return {};
}

} // namespace tallyfold
