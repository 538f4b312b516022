#pragma once

#include <QString>
#include <cstdint>

namespace tbn {

// A value as fields and control values carry it: Empty, Null, a flag, a whole number, a floating-point
// number, a date (day number, see OleDate.h) or a text. The conversions follow the rules the program was
// written against: True is -1, whole-number conversion rounds halves to the even number, texts are read in
// the German regional format, and a conversion that cannot be made raises tbn::Error (13 type mismatch,
// 6 overflow, 94 invalid use of Null).
class Variant
{
public:
    enum class Type : std::uint8_t { Empty, Null, Boolean, Long, Double, Date, String };

    Variant() = default;
    Variant(bool b) : m_type(Type::Boolean) { m_num.l = b ? -1 : 0; }
    Variant(int v) : m_type(Type::Long) { m_num.l = v; }
    Variant(double v) : m_type(Type::Double) { m_num.d = v; }
    Variant(const QString& s) : m_type(Type::String), m_str(s) {}
    Variant(QString&& s) : m_type(Type::String), m_str(std::move(s)) {}
    Variant(const char* s) : m_type(Type::String), m_str(QString::fromUtf8(s)) {}

    static Variant null()
    {
        Variant v;
        v.m_type = Type::Null;
        return v;
    }
    static Variant fromDate(double day)
    {
        Variant v;
        v.m_type = Type::Date;
        v.m_num.d = day;
        return v;
    }
    // A whole number of a database column: a Long where it fits 32 bits, else a Double.
    static Variant fromInt64(std::int64_t v)
    {
        if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int>(v));
        return Variant(static_cast<double>(v));
    }

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumeric() const { return m_type == Type::Long || m_type == Type::Double || m_type == Type::Boolean; }
    bool isString() const { return m_type == Type::String; }
    bool isDate() const { return m_type == Type::Date; }

    // The conversions (CBool, CLng, CDbl, CDate, CStr).
    bool toBool() const;
    int toLong() const;
    double toDouble() const;
    double toDate() const;
    QString toString() const;

    // The value followed by "" (a Null or Empty value gives the empty text).
    QString text() const { return m_type == Type::Null ? QString() : toString(); }

    // Raw access without conversion (for a value known to be of that type).
    int longValue() const { return m_num.l; }
    double doubleValue() const { return m_num.d; }
    const QString& stringValue() const { return m_str; }

    // Same type and same value (Null equals Null); for tests and change detection.
    bool identical(const Variant& other) const;

private:
    double numberValue() const; // the value of every type but String as a number

    Type m_type = Type::Empty;
    union {
        int l;
        double d;
    } m_num{0};
    QString m_str;
};

// Rounds to the nearest whole number, halves to the even number.
double roundHalfEven(double v);

} // namespace tbn
