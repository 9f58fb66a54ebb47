#pragma once

#include <exception>
#include <string>

#include <QString>

// The error record every failure carries: a number callers can test, the place
// it came from and a description for the debug report.
struct ErrorRecord {
  long Number = 0;
  QString Source;
  QString Description;
};

// Number and source of the exceptions Lumenstack raises itself.
inline constexpr long kRaisedErrorNumber = 513;
inline const char* const kRaisedErrorSource = "Exception";

// Number given to failures that reach a handler as a plain std::exception.
inline constexpr long kInternalErrorNumber = 51;

class LumenError : public std::exception {
 public:
  explicit LumenError(ErrorRecord record);
  const ErrorRecord& Record() const noexcept { return record_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  ErrorRecord record_;
  std::string what_;
};

// Raises error 513 with source "Exception" and the given description.
[[noreturn]] void RaiseException(const QString& description);

// Raises an error with a number of its own (engine errors, for instance).
[[noreturn]] void RaiseError(long number, const QString& source, const QString& description);

// The record of the exception being handled; call it only inside a catch block.
// Outside one it returns an empty record (number 0).
ErrorRecord CurrentError();
