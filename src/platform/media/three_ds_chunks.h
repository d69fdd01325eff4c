// Chunk identifiers of the 3D Studio (.3DS) file format that we write and check.
#pragma once

#include <cstdint>

namespace platform::media::chunk3ds {

constexpr uint16_t Main = 0x4D4D;
constexpr uint16_t Version = 0x0002;
constexpr uint16_t Edit = 0x3D3D;
constexpr uint16_t MeshVersion = 0x3D3E;
constexpr uint16_t MasterScale = 0x0100;
constexpr uint16_t Object = 0x4000;
constexpr uint16_t TriMesh = 0x4100;
constexpr uint16_t VertexList = 0x4110;
constexpr uint16_t FaceList = 0x4120;
constexpr uint16_t FaceMaterial = 0x4130;
constexpr uint16_t MapList = 0x4140;
constexpr uint16_t SmoothGroup = 0x4150;
constexpr uint16_t LocalMatrix = 0x4160;
constexpr uint16_t Material = 0xAFFF;
constexpr uint16_t MaterialName = 0xA000;
constexpr uint16_t MaterialDiffuse = 0xA020;
constexpr uint16_t Color24 = 0x0011;

constexpr uint32_t HeaderSize = 6; // uint16 id + uint32 length (including the header)

} // namespace platform::media::chunk3ds
