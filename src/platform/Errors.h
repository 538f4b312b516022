#pragma once

#include <QString>
#include <stdexcept>

namespace tbn {

// A run-time error with a number and a description, the way the program reports failures to its
// handlers (and the backup and export pass the number on to their callers).
class Error : public std::runtime_error
{
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Error numbers of the value conversions.
namespace err {
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int FileNotFound = 53;
constexpr int PathNotFound = 76;
constexpr int FileIo = 75;
constexpr int NoCurrentRecord = 3021;
constexpr int ObjectClosed = 3704;
constexpr int NotUpdatable = 3251;
constexpr int ItemNotFound = 3265;
constexpr int Database = -2147467259; // the provider's general failure code
} // namespace err

[[noreturn]] inline void raise(int number, const QString& description)
{
    throw Error(number, description);
}

} // namespace tbn
