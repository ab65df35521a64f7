#pragma once
// The cross-promotion exchange, once per run: the cache is seeded with the built-in list on the first run,
// the server's list version is asked for, the list is downloaded when the server's is newer, and the three
// storages are built from the list in use, each picture downloaded and decoded as it comes.
//
// A server that fails, stalls or answers nonsense leaves the cache as it was, and the lists are built from
// the cache. With no server set (the setting "server_base_url" empty) nothing is asked of the network.
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/http.h"
#include "engine/image_decode.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace eng {
class ImageDecodeWorker;
class LibraryPreload;
}

class ControllerServer : public eng::Component {
 public:
  static eng::Ref<ControllerServer> Instance;

  // Pictures fetched or being decoded at a time, and the largest picture decoded.
  static constexpr int kMaxDownloads = 6;
  static constexpr eng::ImageLimits kPictureLimits{2048, 2048};
  // The pictures had are kept for the whole run: together they may take this much memory, so that a list of
  // large ones cannot take gigabytes. Pictures past it get m_spriteDefault.
  static constexpr size_t kPictureBudgetBytes = size_t(128) << 20;

  eng::Sprite m_spriteDefault;  // for every picture that cannot be had
  std::string strUrlVersion;     // empty: no server
  std::string strUrlDataListApp;
  std::string m_strBaseUrl;      // relative picture addresses are found under it
  nlohmann::json m_JsonDataAppList;
  eng::HttpOptions m_documentRequest;  // the two documents
  eng::HttpOptions m_pictureRequest;
  size_t m_nPictureBudgetBytes = kPictureBudgetBytes;

  ControllerServer();
  ~ControllerServer() override;

  void PrepareLoadInfoListApp();
  eng::Routine IELoadAGInfo(int iIndex, std::string strUrlSS, std::string strNameTmp, std::string strPackTmp);
  eng::Routine IELoadNAVInfo(int iIndex, std::string strUrlSS, std::string strNameTmp, std::string strPackTmp);
  eng::Routine IELoadMGInfo(int iIndex, std::string strUrlIcon, std::string strNameTmp, std::string strDesTmp,
                            std::string strPackTmp);

  bool listPrepared() const { return m_bListPrepared; }
  int picturesLoading() const { return m_nPicturesLoading; }  // downloading, waiting or decoding
  int downloadsRunning() const { return m_nDownloading; }  // fetched or being decoded
  size_t pictureBytes() const { return m_nPictureBytes; }  // of the budget, taken by pictures had or decoding
  // The address a list entry's picture is fetched from: absolute ones as they stand, others under the
  // server's address; empty when there is no server or no address.
  std::string pictureAddress(const std::string& url) const;

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Routine IERequestListApp();
  void UseCachedList();
  template <class Storage, class... Texts>
  eng::Routine IELoadInto(int iIndex, std::string url, Texts... texts);
  eng::Routine IEDownloadPicture(std::string url, std::shared_ptr<eng::Sprite> picture);
  bool reserveMemory(std::string_view bytes, size_t& reserved);

  std::unique_ptr<eng::ImageDecodeWorker> m_pDecoder;
  std::unique_ptr<eng::LibraryPreload> m_pPreload;  // the HTTP and picture libraries, loaded off the frame
  bool m_bListPrepared = false;
  int m_nPicturesLoading = 0;
  int m_nDownloading = 0;
  size_t m_nPictureBytes = 0;
};
