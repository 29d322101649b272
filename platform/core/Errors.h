// Error types raised by the platform services. Each carries the text that the
// program's error box shows; nothing below catches them except that box.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvaro {

class KelvaroError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not name a calendar day: "'%s' is not a valid date".
class EConvertError : public KelvaroError {
public:
    using KelvaroError::KelvaroError;
};

// Reading a record file failed. The text is the platform's sentence, "File not
// found", "File access denied", "Read beyond end of file" or "I/O error %d",
// then ". " and the file's full name with what is wrong with it.
class EInOutError : public KelvaroError {
public:
    EInOutError(int code, const std::string& sentence, const std::string& why)
        : KelvaroError(sentence + ". " + why), code_(code)
    {
    }
    int Code() const { return code_; }

private:
    int code_;
};

// A data file whose content lies outside what its format allows.
class EDataError : public KelvaroError {
public:
    using KelvaroError::KelvaroError;
};

// A file that cannot be opened for reading: "Cannot open file %s".
class EFOpenError : public KelvaroError {
public:
    using KelvaroError::KelvaroError;
};

// A settings write that failed: "Unable to write to %s".
class EWriteError : public KelvaroError {
public:
    using KelvaroError::KelvaroError;
};

} // namespace kelvaro
