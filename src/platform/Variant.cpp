#include "Variant.h"

#include "Errors.h"
#include "Formats.h"

#include <cmath>

namespace tbn {
namespace {

[[noreturn]] void typeMismatch()
{
    raise(err::TypeMismatch, QStringLiteral("Typen unverträglich"));
}

[[noreturn]] void invalidNull()
{
    raise(err::InvalidUseOfNull, QStringLiteral("Unzulässige Verwendung von Null"));
}

double stringToDouble(const QString& s)
{
    double v = 0;
    if (fmt::parseNumber(s, v)) return v;
    // A date text converts to its day number, a flag word to -1 or 0.
    if (fmt::parseDateTime(s, v)) return v;
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
        return -1;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
        return 0;
    typeMismatch();
}

} // namespace

double roundHalfEven(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds halves to even
}

bool Variant::toBool() const
{
    switch (m_type) {
    case Type::Empty:
        return false;
    case Type::Null:
        invalidNull();
    case Type::Boolean:
    case Type::Long:
        return m_num.l != 0;
    case Type::Double:
    case Type::Date:
        return m_num.d != 0;
    case Type::String:
        return stringToDouble(m_str) != 0;
    }
    return false;
}

int Variant::toLong() const
{
    if (m_type == Type::Boolean || m_type == Type::Long) return m_num.l;
    const double r = roundHalfEven(toDouble());
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise(err::Overflow, QStringLiteral("Überlauf"));
    return static_cast<int>(r);
}

double Variant::toDouble() const
{
    if (m_type == Type::String) return stringToDouble(m_str);
    return numberValue();
}

double Variant::toDate() const
{
    if (m_type == Type::String) {
        double v = 0;
        if (fmt::parseDateTime(m_str, v)) return v;
        typeMismatch();
    }
    return numberValue();
}

double Variant::numberValue() const
{
    switch (m_type) {
    case Type::Null:
        invalidNull();
    case Type::Boolean:
    case Type::Long:
        return m_num.l;
    case Type::Double:
    case Type::Date:
        return m_num.d;
    default:
        return 0;
    }
}

QString Variant::toString() const
{
    switch (m_type) {
    case Type::Empty:
        return QString();
    case Type::Null:
        invalidNull();
    case Type::Boolean:
        return m_num.l ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Long:
        return QString::number(m_num.l);
    case Type::Double:
        return fmt::number(m_num.d);
    case Type::Date:
        return fmt::generalDate(m_num.d);
    case Type::String:
        return m_str;
    }
    return QString();
}

bool Variant::identical(const Variant& other) const
{
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type::Empty:
    case Type::Null:
        return true;
    case Type::Boolean:
    case Type::Long:
        return m_num.l == other.m_num.l;
    case Type::Double:
    case Type::Date:
        return m_num.d == other.m_num.d;
    case Type::String:
        return m_str == other.m_str;
    }
    return false;
}

} // namespace tbn
