#include "platform/ui/TextRasterizer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

int clampedSize(int pixelSize) {
    return std::clamp(pixelSize, 1, TextRasterizer::kMaxPixelSize);
}

}  // namespace

// One opened face per pixel size; TTF scales outlines per open font.
struct TextRasterizer::Fonts {
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> bySize;
};

TextRasterizer::TextRasterizer(std::filesystem::path fontFile)
    : fontFile_(std::move(fontFile)), fonts_(std::make_unique<Fonts>()) {
    // TTF_Init counts its callers, so every rasterizer may init and quit on its own.
    if (TTF_Init() != 0) return;
    ttfStarted_ = true;
    ok_ = font(14) != nullptr;
}

TextRasterizer::~TextRasterizer() {
    fonts_.reset();  // fonts close before the library goes
    if (ttfStarted_) TTF_Quit();
}

void* TextRasterizer::font(int pixelSize) {
    const int size = clampedSize(pixelSize);
    if (const auto found = fonts_->bySize.find(size); found != fonts_->bySize.end())
        return found->second.get();
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), size);
    if (!opened) return nullptr;
    fonts_->bySize.emplace(size, opened);
    return opened;
}

const TextRasterizer::Bitmap& TextRasterizer::render(std::string_view utf8, int pixelSize) {
    std::pair<std::string, int> key{std::string(utf8), clampedSize(pixelSize)};
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    if (cache_.size() >= kMaxCached) cache_.clear();
    Bitmap& bitmap = cache_[key];

    auto* face = ok_ ? static_cast<TTF_Font*>(font(key.second)) : nullptr;
    if (!face) return bitmap;
    bitmap.height = TTF_FontHeight(face);
    if (key.first.empty()) return bitmap;

    const SurfacePtr glyphs(TTF_RenderUTF8_Blended(face, key.first.c_str(), {255, 255, 255, 255}));
    if (!glyphs) return bitmap;
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return bitmap;

    bitmap.width = rgba->w;
    bitmap.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    bitmap.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(bitmap.rgba.data() + row * static_cast<std::size_t>(y),
                    pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    }
    return bitmap;
}

glm::ivec2 TextRasterizer::measure(std::string_view utf8, int pixelSize) {
    auto* face = ok_ ? static_cast<TTF_Font*>(font(pixelSize)) : nullptr;
    if (!face) return {0, 0};
    int width = 0;
    int height = TTF_FontHeight(face);
    if (!utf8.empty()) TTF_SizeUTF8(face, std::string(utf8).c_str(), &width, &height);
    return {width, height};
}

}  // namespace engine
