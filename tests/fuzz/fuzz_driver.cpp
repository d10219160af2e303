// A deterministic stand-in for libFuzzer, so that the fuzz target runs as an
// ordinary test under the sanitizer build: a fixed seed, a fixed number of
// inputs, each a seed or an earlier input changed by a few random edits.
// Run it with a count as its argument to fuzz longer by hand.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr long kDefaultInputs = 200'000;
constexpr std::size_t kMaxLength = 12'000;
constexpr std::size_t kPoolSize = 256;

// Characters that matter to the rule, and some that only look as if they
// might: other white space, a decimal point, exponents, bytes of UTF-8.
const std::string kInteresting =
    std::string("0123456789 \t+-\n\r\v\f.eEx,_") + '\0' + "\x80\xFF\xC2\xB9";

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds = {"",
                                      "8",
                                      "-3",
                                      "2147483647",
                                      "2147483648",
                                      "-2147483648",
                                      "-2147483649",
                                      "4294967304",
                                      " 16 ",
                                      "\t+7\t",
                                      "abc",
                                      "3x",
                                      "1e3",
                                      "0x10",
                                      "- 5",
                                      "+-1",
                                      "00000000000000000000000000016"};
    seeds.push_back(std::string(5000, '9'));
    seeds.push_back(std::string("-").append(5000, '0').append("12"));
    seeds.push_back(std::string(5000, ' ') + "4");
    return seeds;
}

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    std::string Mutate(std::string text) {
        const int nEdits = Below(4) + 1;
        for (int i = 0; i < nEdits; ++i)
            Edit(text);
        if (text.size() > kMaxLength)
            text.resize(kMaxLength);
        return text;
    }

    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

private:
    char Interesting() { return kInteresting[Below(kInteresting.size())]; }

    // A number close to a limit of 32 bits, written with the blanks, signs
    // and leading zeros a user might type.
    std::string NearLimit() {
        static const unsigned long long kCentres[] = {
            0ULL,          2147483647ULL,          2147483648ULL,
            4294967296ULL, 9223372036854775808ULL, 18446744073709551615ULL};
        const unsigned long long centre = kCentres[Below(std::size(kCentres))];
        const unsigned long long offset = Below(11);
        const bool bUp = Below(2) == 0;
        const unsigned long long magnitude =
            bUp ? (centre > ~0ULL - offset ? centre : centre + offset)
                : (centre < offset ? centre : centre - offset);
        std::string text(Below(3), ' ');
        const std::size_t sign = Below(4);
        if (sign == 0)
            text += '+';
        else if (sign == 1)
            text += '-';
        text += std::string(Below(3) == 0 ? Below(12) : 0, '0') + std::to_string(magnitude);
        text += std::string(Below(3), Below(2) ? ' ' : '\t');
        return text;
    }

    void Edit(std::string& text) {
        const std::size_t at = text.empty() ? 0 : Below(text.size());
        switch (Below(7)) {
        case 0: // flip one bit
            if (!text.empty())
                text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
            break;
        case 1:
            if (!text.empty())
                text[at] = Interesting();
            break;
        case 2:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)),
                        Interesting());
            break;
        case 3:
            if (!text.empty())
                text.erase(at, Below(std::min<std::size_t>(text.size() - at, 8)) + 1);
            break;
        case 4: // repeat a piece, which grows runs of digits and blanks
            if (!text.empty()) {
                const std::string piece = text.substr(at, Below(16) + 1);
                text.insert(at, piece);
            }
            break;
        case 5:
            text = NearLimit();
            break;
        default: // a random printable character
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)),
                        static_cast<char>(0x20 + Below(0x5F)));
            break;
        }
    }

    std::mt19937 m_random;
};

void Run(const std::string& text) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

} // namespace

int main(int argc, char** argv) {
    const long nInputs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : kDefaultInputs;
    std::vector<std::string> pool = Seeds();
    for (const std::string& seed : pool)
        Run(seed);
    const std::size_t nSeeds = pool.size();
    Mutator mutator(20261218);
    for (long i = 0; i < nInputs; ++i) {
        std::string text = mutator.Mutate(pool[mutator.Below(pool.size())]);
        Run(text);
        // Earlier inputs become bases too, so edits pile up over generations.
        if (pool.size() < nSeeds + kPoolSize)
            pool.push_back(std::move(text));
        else
            pool[nSeeds + mutator.Below(kPoolSize)] = std::move(text);
    }
    std::printf("%ld inputs and %zu seeds agreed with the reference\n", nInputs, nSeeds);
    return 0;
}
