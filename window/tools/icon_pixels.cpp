// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Run at build time: decodes the icon's drawings and writes them as a C++ source of pixels
// (window/icon_images.h), so that the program takes its icon as it is, with no image to decode
// while it starts.
//   icon_pixels OUTPUT.cpp SIZE.png...    (each file named by its size, smallest first)
#include <png.h>
#include <QRgb>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The pixels as 0xAARRGGBB, row by row, premultiplied as Qt does it; empty where the file is no
// PNG.
std::vector<std::uint32_t> Decode(const std::string& path, unsigned& width, unsigned& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_ARGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return {};
  }
  width = image.width;
  height = image.height;
  std::vector<std::uint32_t> pixels(bytes.size() / 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] =
        qPremultiply(qRgba(bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3], bytes[4 * i]));
  }
  return pixels;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp SIZE.png...\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Written at build time by icon_pixels from the icon's drawings.\n"
         "#include \"window/icon_images.h\"\n\nnamespace quiz {\nnamespace {\n\n";
  std::string table;
  for (int i = 2; i < argc; ++i) {
    unsigned width = 0;
    unsigned height = 0;
    const std::vector<std::uint32_t> pixels = Decode(argv[i], width, height);
    if (pixels.empty()) {
      std::fprintf(stderr, "%s: no PNG image\n", argv[i]);
      return 1;
    }
    const std::string name = "kPixels" + std::filesystem::path(argv[i]).stem().string();
    out << "constexpr std::uint32_t " << name << "[] = {";
    char hex[24];
    for (std::size_t p = 0; p < pixels.size(); ++p) {
      std::snprintf(hex, sizeof hex, "%s0x%08x,", p % 8 == 0 ? "\n    " : " ",
                    static_cast<unsigned>(pixels[p]));
      out << hex;
    }
    out << "\n};\n\n";
    table += "    IconImage{" + std::to_string(width) + ", " + std::to_string(height) + ", " +
             name + "},\n";
  }
  out << "constexpr IconImage kImages[] = {\n"
      << table << "};\n\n}  // namespace\n\n"
      << "std::span<const IconImage> ProgramIconImages() { return kImages; }\n\n"
         "}  // namespace quiz\n";
  out.close();
  return out ? 0 : 1;
}
