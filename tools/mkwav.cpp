// Synthesises the program's two button sounds into a folder: click.wav (a short dry tick) and
// mouseover.wav (a soft, quiet blip). 16-bit PCM, mono, 44.1 kHz.
//   tablinor-mkwav <target folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

void put16(std::vector<char>& out, std::uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples)
{
    std::vector<char> data;
    const auto bytes = std::uint32_t(samples.size() * 2);
    data.insert(data.end(), {'R', 'I', 'F', 'F'});
    put32(data, 36 + bytes);
    data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(data, 16);
    put16(data, 1); // PCM
    put16(data, 1); // mono
    put32(data, Rate);
    put32(data, Rate * 2); // bytes per second
    put16(data, 2);        // block align
    put16(data, 16);       // bits per sample
    data.insert(data.end(), {'d', 'a', 't', 'a'});
    put32(data, bytes);
    for (double s : samples) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, s));
        put16(data, std::uint16_t(std::int16_t(std::lround(clipped * 32767.0))));
    }
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(data.data(), std::streamsize(data.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

// A dry tick: two damped partials and a very short burst of noise at the start.
std::vector<double> click()
{
    const int n = Rate * 35 / 1000;
    std::vector<double> s(n);
    std::uint32_t seed = 0x1234567u;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / Rate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = (double(seed >> 8) / double(1u << 24)) * 2.0 - 1.0;
        const double body = 0.55 * std::sin(2 * Pi * 1900 * t) * std::exp(-t / 0.0045) +
                            0.25 * std::sin(2 * Pi * 4100 * t) * std::exp(-t / 0.0025);
        const double snap = 0.35 * noise * std::exp(-t / 0.0008);
        const double attack = std::fmin(1.0, t / 0.0003);
        s[i] = 0.8 * attack * (body + snap);
    }
    return s;
}

// A soft blip that rises a little in pitch, quiet enough to be heard often.
std::vector<double> mouseOver()
{
    const int n = Rate * 60 / 1000;
    std::vector<double> s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / Rate;
        const double f = 1250 + 450 * std::fmin(1.0, t / 0.03);
        phase += 2 * Pi * f / Rate;
        const double attack = t < 0.006 ? 0.5 - 0.5 * std::cos(Pi * t / 0.006) : 1.0;
        const double decay = std::exp(-std::fmax(0.0, t - 0.006) / 0.014);
        s[i] = 0.22 * attack * decay * (std::sin(phase) + 0.15 * std::sin(2 * phase));
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tablinor-mkwav <target folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!writeWav(folder / "click.wav", click()) || !writeWav(folder / "mouseover.wav", mouseOver())) {
        std::fprintf(stderr, "tablinor-mkwav: cannot write the sounds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
