/*
 * Turns manifest records into loaded objects and frees them again. LoadGroup, or a loading screen
 * that calls StartLoadGroup and then LoadNextResource again and again, walks a group's record list
 * by index. It skips records made by the program or already loaded, and sends each other record to
 * the image, sound or font loader by its type. Images come as shared handles from the application
 * services, and a separate alpha picture or per-cel grid is applied only when the shared image is
 * new. Each load failure is recorded through Fail or FailLoading, which stops the run, while the
 * Require lookups throw when a record is not loaded.
 */
#include <algorithm>
#include <memory>

#include "framework/font/image_font.h"
#include "framework/font/sys_font.h"
#include "framework/graphics/dd_image.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "framework/resource/resource_manager.h"

namespace Kavo {

namespace {

// Restores the loader's alpha colour however the load ends.
class AlphaColorScope {
public:
    // Sets the global alpha colour for as long as this object lives; copying is deleted, so the
    // destructor's reset runs once per scope.
    explicit AlphaColorScope(uint32_t color) { ImageLib::gAlphaColor = color; }
    // Writes 0xFFFFFF whatever value the colour held before the scope opened.
    ~AlphaColorScope() { ImageLib::gAlphaColor = 0xFFFFFF; }
    AlphaColorScope(const AlphaColorScope&) = delete;
    AlphaColorScope& operator=(const AlphaColorScope&) = delete;
};

// Copies the blue byte of each alpha pixel into the alpha byte of the
// destination pixel; the alpha picture is w x h, placed at (x, y).
void CopyAlpha(uint32_t* dest, int destWidth, const uint32_t* alpha, int w, int h, int x, int y) {
    for (int row = 0; row < h; ++row) {
        // The row offset is multiplied in size_t, so (y + row) * destWidth does not overflow int
        // on large images.
        uint32_t* line = dest + static_cast<size_t>(y + row) * destWidth + x;
        const uint32_t* source = alpha + static_cast<size_t>(row) * w;
        // Only the top byte changes: a source pixel 0x000000C0 turns a destination 0x11223344 into
        // 0xC0223344, so the mask must sit in the low byte, as it does in a grey picture.
        for (int col = 0; col < w; ++col)
            line[col] = (line[col] & 0x00FFFFFF) | ((source[col] & 0xFF) << 24);
    }
}

// Splits on commas and white space and drops empty pieces: "bold, outline" gives two tags, because
// the empty run between the comma and the space is skipped.
std::vector<std::string> SplitTags(const std::string& text) {
    std::vector<std::string> tags;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(", \r\n\t", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            tags.push_back(text.substr(start, end - start));
        // With no separator left, end is the size, so start passes it and the loop stops.
        start = end + 1;
    }
    return tags;
}

} // namespace

// Calls DeleteResource and leaves each record in its map, so the pointers in the group lists stay
// valid.
void ResourceManager::DeleteGroupFromMap(ResMap& map, const std::string& group) {
    for (auto& [id, res] : map) {
        if (group.empty() || res->mResGroup == group)
            res->DeleteResource();
    }
}

void ResourceManager::DeleteGroup(const std::string& group) {
    DeleteGroupFromMap(mImageMap, group);
    DeleteGroupFromMap(mSoundMap, group);
    DeleteGroupFromMap(mFontMap, group);
    // Only the named entry leaves the loaded set: DeleteGroup("") frees every record but removes
    // just "".
    mLoadedGroups.erase(group);
}

bool ResourceManager::ApplyAlphaImage(MemoryImage* image, const ImageRes& res) {
    std::unique_ptr<ImageLib::Image> alpha = ImageLib::LoadImageFile(res.mAlphaImage, true);
    if (!alpha)
        return FailLoading("image", res.mAlphaImage);
    // The mask must match the image pixel for pixel, because CopyAlpha walks it from (0, 0) using
    // the image width as its stride.
    if (alpha->mWidth != image->mWidth || alpha->mHeight != image->mHeight)
        return Fail("AlphaImage size mismatch between " + res.mPath + " and " + res.mAlphaImage);
    uint32_t* bits = image->GetBits();
    if (bits == nullptr)
        return FailLoading("image", res.mPath);
    CopyAlpha(bits, image->mWidth, alpha->GetBits(), alpha->mWidth, alpha->mHeight, 0, 0);
    image->BitsChanged();
    return true;
}

bool ResourceManager::ApplyAlphaGrid(MemoryImage* image, const ImageRes& res) {
    std::unique_ptr<ImageLib::Image> grid = ImageLib::LoadImageFile(res.mAlphaGridImage, true);
    if (!grid)
        return FailLoading("image", res.mAlphaGridImage);
    // Cel size comes from integer division: a 256x64 strip with 4 columns and 1 row has 64x64
    // cels, so the grid picture must be exactly 64x64. ReadImageElement keeps any given count at 1
    // or more.
    const int celWidth = image->mWidth / res.mCols;
    const int celHeight = image->mHeight / res.mRows;
    if (grid->mWidth != celWidth || grid->mHeight != celHeight)
        return Fail("GridAlphaImage size mismatch between " + res.mPath + " and " + res.mAlphaGridImage);
    uint32_t* bits = image->GetBits();
    if (bits == nullptr)
        return FailLoading("image", res.mPath);
    // The same grid is stamped on every cel at (col * celWidth, row * celHeight), which in the
    // example is x 0, 64, 128 and 192. Pixels past the last whole cel keep their alpha.
    for (int row = 0; row < res.mRows; ++row) {
        for (int col = 0; col < res.mCols; ++col)
            CopyAlpha(bits, image->mWidth, grid->GetBits(), celWidth, celHeight, col * celWidth, row * celHeight);
    }
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadImageRes(ImageRes* res) {
    // A manager made without the application's services reads manifests
    // and registers records but loads nothing.
    if (!HasServices())
        return FailLoading("image", res->mPath);
    bool isNew = false;
    SharedImageHandle handle;
    {
        // The block limits the record's alpha colour to this one shared-image load.
        AlphaColorScope alphaColor(res->mAlphaColor);
        handle = mServices->GetSharedImage(res->mPath, res->mVariant, &isNew);
    }
    MemoryImage* image = handle.GetImage();
    if (image == nullptr)
        return FailLoading("image", res->mPath);
    // A shared image loaded before keeps what its first loader made of it.
    if (isNew) {
        // The alpha picture is applied first, then the grid. If either fails, the function returns
        // with res->mImage unset, so the record stays unloaded.
        if (!res->mAlphaImage.empty() && !ApplyAlphaImage(image, *res))
            return false;
        if (!res->mAlphaGridImage.empty() && !ApplyAlphaGrid(image, *res))
            return false;
    }

    // Refreshed after any mask was applied, so mHasAlpha is current when the ddsurface choice
    // reads it.
    image->UpdateAlphaFlags();
    res->mImage = handle;
    // The record's purge setting is copied first, and an opaque ddsurface image turns it on below.
    // SetPurgeBits runs at the end only when the final value is true.
    image->mPurgeBits = res->mPurgeBits;
    DDImage* surfaceImage = dynamic_cast<DDImage*>(image);
    if (res->mDDSurface) {
        image->UpdateAlphaFlags();
        if (!image->mHasAlpha) {
            if (surfaceImage != nullptr)
                surfaceImage->mSurfaceWanted = true;
            image->mPurgeBits = true;
        }
    }
    // Palettizing happens at once while there is no surface; otherwise it is only requested
    // through mWantPalettize.
    if (res->mPalletize) {
        if (surfaceImage == nullptr || surfaceImage->mSurface == nullptr)
            image->Palettize();
        else
            image->mWantPalettize = true;
    }
    // Each flag sets its own bit and the bits combine, so a4r4g4b4 together with minsubdivide
    // gives 5.
    if (res->mA4R4G4B4)
        image->mTextureHints |= 4;
    if (res->mA8R8G8B8)
        image->mTextureHints |= 8;
    if (res->mMinimizeSubdivisions)
        image->mTextureHints |= 1;
    if (res->mAnimInfo.mAnimType != AnimInfo::AnimType_None)
        image->mAnimInfo = std::make_unique<AnimInfo>(res->mAnimInfo);
    // Rows and columns are copied even when the image is not animated.
    image->mNumRows = res->mRows;
    image->mNumCols = res->mCols;
    if (image->mPurgeBits)
        image->SetPurgeBits();

    // The hook runs only after every step has succeeded.
    ResourceLoadedHook(res);
    return true;
}

bool ResourceManager::LoadSoundRes(SoundRes* res) {
    // Without services the id is -1, so this reports running out of ids and never reaches
    // mServices.
    const int32_t soundId = HasServices() ? mServices->GetFreeSoundId() : -1;
    if (soundId < 0)
        return Fail("Out of free sound ids");
    if (!mServices->LoadSound(soundId, res->mPath))
        return FailLoading("sound", res->mPath);
    // A negative volume is not sent, so the base volume stays as the services set it; likewise a
    // pan of 0 is not sent.
    if (res->mVolume >= 0.0)
        mServices->SetSoundBaseVolume(soundId, res->mVolume);
    if (res->mPanning != 0)
        mServices->SetSoundBasePan(soundId, res->mPanning);
    // The id is stored only after the sound has loaded.
    res->mSoundId = soundId;
    ResourceLoadedHook(res);
    return true;
}

bool ResourceManager::LoadFontRes(FontRes* res) {
    std::unique_ptr<Font> font;
    if (res->mSysFont) {
        auto sysFont = std::make_unique<SysFont>(res->mPath, res->mSize, 0, res->mBold, res->mItalic, res->mUnderline);
        sysFont->mShadow = res->mShadow;
        font = std::move(sysFont);
    } else if (res->mImagePath.empty()) {
        // A path "!ref:Title" duplicates the font of record id "Title", which must already be
        // loaded, for example earlier in the same group. The leading "!" kept the default path
        // from being put in front of it.
        if (res->mPath.compare(0, 5, "!ref:") == 0) {
            const std::string refName = res->mPath.substr(5);
            auto found = mFontMap.find(refName);
            if (found == mFontMap.end() || !found->second->IsLoaded())
                return Fail("Ref font not found: " + refName);
            font.reset(static_cast<FontRes&>(*found->second).mFont->Duplicate());
        } else {
            font = std::make_unique<ImageFont>(res->mPath);
        }
    } else {
        // The picture is built first, the font is then built on its raw pointer, and after that
        // the record takes ownership of the picture.
        std::unique_ptr<Image> picture(HasServices() ? mServices->LoadImage(res->mImagePath) : nullptr);
        if (!picture)
            return FailLoading("image", res->mImagePath);
        font = std::make_unique<ImageFont>(picture.get(), res->mPath);
        res->mImage = std::move(picture);
    }

    if (auto* imageFont = dynamic_cast<ImageFont*>(font.get())) {
        // On failure the font is released before the picture it was built on, and both are gone
        // before the failure is recorded.
        if (imageFont->mFontData == nullptr || !imageFont->IsLoaded()) {
            font.reset();
            res->mImage.reset();
            return FailLoading("font", res->mPath);
        }
        const std::vector<std::string> tags = SplitTags(res->mTags);
        for (const std::string& tag : tags)
            imageFont->AddTag(tag);
        // Prepare runs only when at least one tag was added.
        if (!tags.empty())
            imageFont->Prepare();
    }
    res->mFont = std::move(font);
    ResourceLoadedHook(res);
    return true;
}

bool ResourceManager::LoadNextResource() {
    // A recorded failure stops every later call until StartLoadGroup clears it.
    if (mHasFailed || mCurResGroupList == nullptr)
        return false;
    // Position is kept as an index and checked against the current size each time, so records that
    // a later manifest appends to this group are still reached.
    while (mCurResGroupPos < mCurResGroupList->size()) {
        BaseRes* res = (*mCurResGroupList)[mCurResGroupPos++];
        // Skipped records cost no call, so one call may pass over several of them; types other
        // than the three fall through the switch and are skipped too.
        if (res->mFromProgram || res->IsLoaded())
            continue;
        switch (res->mType) {
        case BaseRes::RES_IMAGE:
            // Returns this one load's result: true means one record loaded and more may remain.
            return LoadImageRes(static_cast<ImageRes*>(res));
        case BaseRes::RES_SOUND:
            return LoadSoundRes(static_cast<SoundRes*>(res));
        case BaseRes::RES_FONT:
            return LoadFontRes(static_cast<FontRes*>(res));
        default:
            break;
        }
    }
    return false;
}

void ResourceManager::StartLoadGroup(const std::string& group) {
    mError.clear();
    mHasFailed = false;
    mCurResGroup = group;
    // operator[] creates an empty list for an unknown group. The pointer stays valid as the map
    // grows, because std::map nodes do not move.
    mCurResGroupList = &mResGroupMap[group];
    mCurResGroupPos = 0;
}

bool ResourceManager::LoadGroup(const std::string& group) {
    StartLoadGroup(group);
    while (LoadNextResource()) {
    }
    // LoadNextResource returns false both at the end and on failure; mHasFailed tells the two
    // apart.
    if (mHasFailed)
        return false;
    mLoadedGroups.insert(group);
    return true;
}

void ResourceManager::ThrowNotFound(const char* kind, const std::string& id) {
    // If a failure was already recorded, Fail keeps that earlier text, and the exception carries
    // it.
    Fail(std::string(kind) + " resource not found: " + id);
    throw ResourceManagerException(mError);
}

SharedImageHandle ResourceManager::RequireImage(const std::string& id) {
    auto found = mImageMap.find(id);
    // A record that exists but is not loaded counts as not found.
    if (found == mImageMap.end() || !found->second->IsLoaded())
        ThrowNotFound("Image", id);
    return static_cast<ImageRes&>(*found->second).mImage;
}

int32_t ResourceManager::RequireSound(const std::string& id) {
    auto found = mSoundMap.find(id);
    if (found == mSoundMap.end() || !found->second->IsLoaded())
        ThrowNotFound("Sound", id);
    return static_cast<SoundRes&>(*found->second).mSoundId;
}

Font* ResourceManager::RequireFont(const std::string& id) {
    auto found = mFontMap.find(id);
    if (found == mFontMap.end() || !found->second->IsLoaded())
        ThrowNotFound("Font", id);
    return static_cast<FontRes&>(*found->second).mFont.get();
}

SharedImageHandle ResourceManager::GetImage(const std::string& id) {
    auto found = mImageMap.find(id);
    if (found == mImageMap.end()) {
        Fail("Image resource not found: " + id);
        return SharedImageHandle();
    }
    auto& res = static_cast<ImageRes&>(*found->second);
    // Program-made records are returned as they are and never loaded here.
    if (!res.mFromProgram && !res.IsLoaded() && !LoadImageRes(&res))
        return SharedImageHandle();
    return res.mImage;
}

void ResourceManager::DeleteImage(const std::string& id) {
    auto found = mImageMap.find(id);
    // An unknown id is ignored, and a known record stays in the map so it can load again.
    if (found != mImageMap.end())
        found->second->DeleteResource();
}

int ResourceManager::GetNumResources(const std::string& group) const {
    int count = 0;
    for (const ResMap* map : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (const auto& [id, res] : *map) {
            // With "" every record counts, program-made ones included.
            if (group.empty() || (res->mResGroup == group && !res->mFromProgram))
                ++count;
        }
    }
    return count;
}

} // namespace Kavo
