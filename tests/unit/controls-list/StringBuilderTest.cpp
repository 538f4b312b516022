/*
 * Unit tests for cStringBuilder, a text buffer that grows in whole chunks while Length() counts
 * only the content that was set, appended or inserted. The helper errorOf runs a callable and
 * returns the number of any Error it throws, so a test can check the error code and then check
 * that the content did not change. The tests cover growth and release of the buffer, insert and
 * remove with their bounds, searches that must ignore unused buffer space, and HeapMinimize
 * shrinking the capacity.
 */
#include "controls/StringBuilder.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace tbn;

namespace {

// Returns the number of the Error thrown by f, or 0 when f returns normally; exceptions of other
// types are not caught and reach the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(StringBuilder, GrowsInChunks)
{
    cStringBuilder sb;
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ToString(), "");

    sb.setTheString("ab");
    EXPECT_EQ(sb.Length(), 2);
    // Capacity rounds up to whole chunks, so two characters reserve one chunk of 8192.
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.Append("cde");
    EXPECT_EQ(sb.Length(), 5);
    EXPECT_EQ(sb.ToString(), "abcde");

    cStringBuilder big;
    big.Append(QString(10000, 'x'));
    // 10000 characters exceed one chunk of 8192, so two chunks, 16384, are reserved.
    EXPECT_EQ(big.Capacity(), 16384);
    EXPECT_EQ(big.Length(), 10000);

    // Setting the empty text gives the buffer back.
    sb.setTheString("");
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ToString(), "");
}

TEST(StringBuilder, InsertAndRemoveWithinTheContent)
{
    cStringBuilder sb;
    sb.setTheString("12345");
    sb.Insert(0, "a");
    EXPECT_EQ(sb.ToString(), "a12345");
    // Inserting at Length() appends; only a position beyond it is out of range.
    sb.Insert(sb.Length(), "z");
    EXPECT_EQ(sb.ToString(), "a12345z");
    sb.Insert(3, "--");
    EXPECT_EQ(sb.ToString(), "a12--345z");
    // Position Length()+1 lies outside the content, so Insert raises error 9 and the text stays as
    // it was.
    EXPECT_EQ(errorOf([&] { sb.Insert(sb.Length() + 1, "x"); }), 9);
    EXPECT_EQ(sb.ToString(), "a12--345z");

    cStringBuilder five;
    five.setTheString("abcde");
    five.Remove(1, 2);
    EXPECT_EQ(five.ToString(), "ade");
    EXPECT_EQ(five.Length(), 3);
    // Removing shortens the content but keeps the capacity.
    EXPECT_EQ(five.Capacity(), 8192);

    cStringBuilder other;
    other.setTheString("abcde");
    // Start 4 plus count 2 reaches past the five characters, so the whole removal is refused
    // rather than cut short.
    EXPECT_EQ(errorOf([&] { other.Remove(4, 2); }), 9);
    EXPECT_EQ(other.ToString(), "abcde");
}

TEST(StringBuilder, FindSearchesTheContentOnly)
{
    cStringBuilder sb;
    sb.setTheString("Hello world, hello");
    // Find returns a one-based position and 0 for no match: the first 'o' of "Hello" is at 5.
    EXPECT_EQ(sb.Find("o"), 5);
    EXPECT_EQ(sb.Find("o", 6), 8);
    EXPECT_EQ(sb.Find("hello"), 14);
    // With 1 as the third argument the comparison ignores case, so "hello" matches "Hello" at
    // position 1.
    EXPECT_EQ(sb.Find("hello", 1, 1), 1);
    // A start below 1 searches from the beginning, as a start of 1 would.
    EXPECT_EQ(sb.Find("o", -3), 5);
    // A start past the content finds nothing instead of raising an error.
    EXPECT_EQ(sb.Find("o", 100), 0);
    EXPECT_EQ(sb.Find("lo", sb.Length()), 0);
    // Starting on the last character still finds a one-character match there, while the
    // two-character "lo" no longer fits.
    EXPECT_EQ(sb.Find("o", sb.Length()), sb.Length());

    // Leftovers behind a shorter content never match.
    sb.setTheString("abc");
    // The buffer still holds the old longer text after "abc", but only the first Length()
    // characters are searched.
    EXPECT_EQ(sb.Find("world"), 0);
    EXPECT_EQ(sb.Find("c "), 0); // the buffer's spaces are not content
    EXPECT_EQ(sb.Find("c"), sb.Length());
}

TEST(StringBuilder, HeapMinimizeKeepsAtMostOneSpareChunk)
{
    cStringBuilder sb;
    sb.setTheString(QString(30000, 'x'));
    // 30000 characters need four chunks: 4 × 8192 = 32768.
    EXPECT_EQ(sb.Capacity(), 32768);
    sb.setTheString("short");
    EXPECT_EQ(sb.Capacity(), 32768); // setting never shrinks
    // HeapMinimize cuts the capacity down to the chunks the content needs, here one chunk for five
    // characters.
    sb.HeapMinimize();
    EXPECT_LE(sb.Capacity() - sb.Length(), sb.ChunkSize());
    EXPECT_EQ(sb.Capacity(), 8192);
    EXPECT_EQ(sb.ToString(), "short");
    // The buffer can still grow after it has been shrunk.
    sb.Append("er");
    EXPECT_EQ(sb.ToString(), "shorter");
}
