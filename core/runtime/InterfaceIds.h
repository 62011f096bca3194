// The interface ids of the data model's interfaces, by which the skin engine asks dynamic objects.
#pragma once

namespace Zindel::Runtime::InterfaceIds
{

// Each interface refers to its constant here (`kInterfaceId` or a `TIdOf` specialisation), so every
// id is written once. The texts are stored and compared exactly: letter case matters.
inline constexpr const char* kRefreshTime = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
inline constexpr const char* kConstAction = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
inline constexpr const char* kConstParamInfo = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
inline constexpr const char* kCaptureParam = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
inline constexpr const char* kCaptureCurve = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
inline constexpr const char* kCaptureSurface = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
inline constexpr const char* kCaptureString = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
inline constexpr const char* kConstCaptureParam = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
inline constexpr const char* kConstCaptureCurve = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
inline constexpr const char* kConstCaptureSurface = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
inline constexpr const char* kConstCaptureString = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
inline constexpr const char* kValueChangedEventProvider = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
inline constexpr const char* kConstCollection = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
inline constexpr const char* kCollection = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";

} // namespace Zindel::Runtime::InterfaceIds
