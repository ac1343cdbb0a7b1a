package kelo.charges;

import java.io.Serializable;
import java.util.Date;
import java.util.Hashtable;
import java.util.Vector;

// The charge as the steriliser's software keeps it: four fields of the
// collections it has always used, and the time the charge was written.
public class MMM_ChargeData implements Serializable {
  private static final long serialVersionUID = 1L;

  private Vector<Object> barcodeValues = new Vector<Object>();
  private Hashtable<String, Object> cycleValues = new Hashtable<String, Object>();
  private Vector<Object> errorValues = new Vector<Object>();
  private Vector<Object> sensorValues = new Vector<Object>();
  private Date written;

  public MMM_ChargeData() {}

  public Vector<Object> getBarcodeValues() { return barcodeValues; }
  public void setBarcodeValues(Vector<Object> values) { barcodeValues = values; }
  public Hashtable<String, Object> getCycleValues() { return cycleValues; }
  public void setCycleValues(Hashtable<String, Object> values) { cycleValues = values; }
  public Vector<Object> getErrorValues() { return errorValues; }
  public void setErrorValues(Vector<Object> values) { errorValues = values; }
  public Vector<Object> getSensorValues() { return sensorValues; }
  public void setSensorValues(Vector<Object> values) { sensorValues = values; }
  public Date getWritten() { return written; }
  public void setWritten(Date value) { written = value; }
}
